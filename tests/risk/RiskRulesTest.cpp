// Custom risk rules without windows: their stored form, the evaluator's
// alarms, lines and sounds, and the dialog's choices.
#include "ScratchFolder.h"
#include "common/Colours.h"
#include "db/RecordStore.h"
#include "platform/FakeSoundPlayer.h"
#include "risk/AlarmSound.h"
#include "risk/RiskCustomPanelModel.h"
#include "risk/RiskEvaluator.h"
#include "risk/RiskObjectVectorConfig.h"
#include "risk/RiskParamsCustomConfig.h"
#include "risk/RiskParamsCustomDlg.h"

#include <cmath>
#include <gtest/gtest.h>
#include <pelmora/Archive.h>
#include <pelmora/EditorConfig.h>
#include <utility>
#include <vector>
#include <wx/translation.h>

namespace {

using Json = nlohmann::ordered_json;

// Builds a rule shared by pointer, so a vector, the model and the test all see the same object and
// a flag set through one is seen by the others. By default sound and window are off and the
// condition is 'G', which the tests show is stored as an empty text.
RiskObjectPtr Rule(char type, const wxString& item, double threshold, bool sound = false, bool window = false,
                   char condition = 'G')
{
    auto rule = std::make_shared<RiskObject>();
    rule->m_riskType = type;
    rule->m_riskItem = item;
    rule->m_riskMaxVal = threshold;
    rule->m_riskCondition = condition;
    rule->m_bSound = sound;
    rule->m_bWindow = window;
    return rule;
}

// Serializes the object into a fresh Archive and returns its JSON element, which is expected to be
// present.
Json Stored(SerializedObject& object)
{
    Archive arch;
    object.Serialize(arch);
    return arch.GetElement().value();
}

// Builds a custom-rules config from stored JSON, the opposite of Stored, so tests can write,
// change and read again.
std::unique_ptr<RiskParamsCustomConfig> Read(const Json& stored)
{
    auto config = std::make_unique<RiskParamsCustomConfig>();
    Archive arch(JSONElement::fromJson(stored));
    config->DeSerialize(arch);
    return config;
}

// Lists member keys in stored order: ordered_json keeps insertion order, so this shows the exact
// order Serialize wrote the keys in.
std::vector<std::string> Keys(const Json& object)
{
    std::vector<std::string> keys;
    for(const auto& member : object.items()) {
        keys.push_back(member.key());
    }
    return keys;
}

// The plug-in's English catalogue while it lives ("mdWarning" shows as
// "Price Alert").
class EnglishCatalogue
{
public:
    // Looks for compiled catalogues under TESSRIN_BUILD_DIR, or under the working directory when
    // that variable is unset, then installs an English wxTranslations as the process-wide
    // instance.
    EnglishCatalogue()
    {
        const char* build = std::getenv("TESSRIN_BUILD_DIR");
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(wxString::FromUTF8(build ? build : ".") +
                                                             "/bin/plugins/locale");
        auto translations = std::make_unique<wxTranslations>();
        translations->SetLanguage("en");
        translations->AddCatalog("Tessrin");
        wxTranslations::Set(translations.release());
    }
    // Clears the global translations so later tests see untranslated texts again.
    ~EnglishCatalogue() { wxTranslations::Set(nullptr); }
};

// --- Stored form ---

TEST(RiskRuleStorage, ARuleIsSixEntriesInOrderWithKeysWhateverTheCatalogueAndTwoDecimals)
{
    // The catalogue must be active for this test to prove anything: the stored texts below must
    // stay the untranslated codes while display texts are translated.
    EnglishCatalogue english;
    // Checks that the display text really is translated, so the stored "mdWarning" below is shown
    // to ignore the catalogue.
    ASSERT_EQ(RiskTypeToStr('A'), "Price Alert");
    const Json price = Stored(*Rule('A', wxString::FromUTF8("白银"), 1234.5, true, false, 'E'));
    EXPECT_EQ(Keys(price), (std::vector<std::string>{"m_riskType", "m_riskItem", "m_riskMaxVal",
                                                     "m_riskCondition", "m_bSound", "m_bWindow"}));
    EXPECT_EQ(price["m_riskType"], "mdWarning");
    EXPECT_EQ(price["m_riskItem"], "白银");
    // The threshold is stored as text with two decimals, so 1234.5 becomes "1234.50", not a JSON
    // number.
    EXPECT_EQ(price["m_riskMaxVal"], "1234.50");
    EXPECT_EQ(price["m_riskCondition"], "buyRiskCondition");
    EXPECT_EQ(price["m_bSound"], true);
    EXPECT_EQ(price["m_bWindow"], false);

    // An account rule with no item and the default 'G' condition stores an empty item and an empty
    // condition, and 0.8 is stored as "0.80".
    const Json account = Stored(*Rule('C', "", 0.8));
    EXPECT_EQ(account["m_riskType"], "cashDepositWarning");
    EXPECT_EQ(account["m_riskItem"], "");
    EXPECT_EQ(account["m_riskCondition"], "");
    EXPECT_EQ(account["m_riskMaxVal"], "0.80");
}

// Reading a single rule is lenient: type texts match without regard to case, unknown types fall
// back to 'A', unknown conditions to 'G', and a threshold that is no number reads as 0.
TEST(RiskRuleStorage, TextsReadBackAsCodesAndUnknownTextsAsMdWarningAndNone)
{
    const struct
    {
        const char* type;
        const char* condition;
        const char* value;
        char expectType;
        char expectCondition;
        double expectValue;
    } cases[] = {
        {"floatProfitWarning", "sellRiskCondition", "12.25", 'D', 'F', 12.25},
        {"RISKWARNING", "BUYRISKCONDITION", "0.8", 'B', 'E', 0.8},
        {"Kursalarm", "Kaufbedingung", "7", 'A', 'G', 7.0},
        {"cashDepositWarning", "", "not a number", 'C', 'G', 0.0},
        // What earlier builds stored under the English catalogue, read without it.
        {"Margin Alert", "", "0.8", 'C', 'G', 0.8},
        {"price alert", "Buy Side", "1", 'A', 'E', 1.0},
        {"Floating Profit Alert", "", "2", 'D', 'G', 2.0},
        {"Risk Rate Alert", "", "3", 'B', 'G', 3.0},
        {"Price Alert", "Sell Side", "4", 'A', 'F', 4.0},
    };
    // Every case must also reset the runtime state: the flag reads "NoRisk" and the window-shown
    // marker is false, whatever was stored.
    for(const auto& c : cases) {
        SCOPED_TRACE(c.type);
        RiskObject rule;
        Archive arch(JSONElement::fromJson(Json{{"m_riskType", c.type},
                                                {"m_riskItem", "X"},
                                                {"m_riskMaxVal", c.value},
                                                {"m_riskCondition", c.condition},
                                                {"m_bSound", true},
                                                {"m_bWindow", true}}));
        rule.DeSerialize(arch);
        EXPECT_EQ(rule.m_riskType, c.expectType);
        EXPECT_EQ(rule.m_riskCondition, c.expectCondition);
        EXPECT_DOUBLE_EQ(rule.m_riskMaxVal, c.expectValue);
        EXPECT_TRUE(rule.m_bSound && rule.m_bWindow);
        EXPECT_EQ(rule.m_riskFlag, "NoRisk");
        EXPECT_FALSE(rule.m_bWindowShown);
    }
    // Type 'E' and condition 'G' have no text, which is why a rule with condition 'G' stores an
    // empty condition.
    EXPECT_EQ(RiskTypeToStr('E'), "");
    EXPECT_EQ(RiskConditionToStr('G'), "");
}

// Per-login lists are written before "RiskCustoms" and in sorted login order. "another" comes
// first even though it was set after "demo".
TEST(RiskRuleStorage, LoginsAreListedAfterTheirListsAndAMissingListReadsEmpty)
{
    RiskParamsCustomConfig config;
    config.SetRules("demo", {Rule('A', "AG", 5100), Rule('B', "", 0.8)});
    config.SetRules("another", {});
    const Json stored = Stored(config);
    EXPECT_EQ(Keys(stored)[0], "RiskObjectVector.another");
    EXPECT_EQ(Keys(stored)[1], "RiskObjectVector.demo");
    EXPECT_EQ(Keys(stored)[2], "RiskCustoms");
    EXPECT_EQ(stored["RiskCustoms"], Json::array({"another", "demo"}));
    // An empty list is still written as an empty object, not left out.
    EXPECT_TRUE(stored["RiskObjectVector.another"].is_object());
    EXPECT_TRUE(stored["RiskObjectVector.another"].empty());
    // Entries are keyed by their position from "0", with no separate count entry, so the number of
    // rules follows from the keys alone.
    EXPECT_EQ(Keys(stored["RiskObjectVector.demo"]), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(stored["RiskObjectVector.demo"].count("count"), 0u);

    const auto back = Read(stored);
    ASSERT_EQ(back->GetAllRules().size(), 2u);
    EXPECT_TRUE(back->GetRules("another").empty());
    ASSERT_EQ(back->GetRules("demo").size(), 2u);
    EXPECT_EQ(back->GetRules("demo")[1]->m_riskType, 'B');

    // A login named in "RiskCustoms" whose list key is missing still exists after reading, with no
    // rules.
    Json missing = stored;
    missing.erase("RiskObjectVector.demo");
    EXPECT_EQ(Read(missing)->GetAllRules().count("demo"), 1u);
    EXPECT_TRUE(Read(missing)->GetRules("demo").empty());
}

// Reading stops at the first missing position: with keys 0, 1 and 3, only 0 and 1 become rules.
TEST(RiskRuleStorage, ThreeKeysWithAGapReadAsTwoRules)
{
    Json rule = Stored(*Rule('A', "AG", 1));
    Archive arch(JSONElement::fromJson(Json{{"0", rule}, {"1", rule}, {"3", rule}}));
    RiskObjectVectorConfig list;
    list.DeSerialize(arch);
    EXPECT_EQ(list.GetRules().size(), 2u);
    // The rule past the gap is not dropped: it is written back aside.
    const Json written = Stored(list);
    EXPECT_EQ(Keys(written), (std::vector<std::string>{"0", "1", "3.unreadable"}));
    EXPECT_EQ(written["3.unreadable"], rule);
}

// The whole-config reader is stricter than a single rule's DeSerialize: wrong JSON types, nan, inf
// and type or condition texts that no build wrote are refused here. Refused entries are kept aside
// rather than guessed at.
TEST(RiskRuleStorage, WhatCannotBeReadIsKeptAsideAndNothingReadIsWrittenBackChanged)
{
    const Json price = Stored(*Rule('A', "AG", 5100, true, true, 'E'));
    const Json rate = Stored(*Rule('B', "", 0.8));
    const Json second = Stored(*Rule('D', "", 100.0, false, true));
    // Copies the valid price rule with one member replaced, so each case differs from a readable
    // rule in exactly one way.
    auto with = [&](const char* key, Json value) {
        Json rule = price;
        rule[key] = std::move(value);
        return rule;
    };
    const struct
    {
        const char* name;
        Json rule;
    } cases[] = {
        {"threshold that is no number", with("m_riskMaxVal", "abc")},
        {"threshold nan", with("m_riskMaxVal", "nan")},
        {"threshold infinite", with("m_riskMaxVal", "inf")},
        {"threshold as a JSON number", with("m_riskMaxVal", 5100)},
        {"sound as text", with("m_bSound", "yes")},
        {"item as a number", with("m_riskItem", 7)},
        {"type as a number", with("m_riskType", 1)},
        // Read as a price rule it would be written back as one.
        {"type no build wrote", with("m_riskType", "Kursalarm")},
        {"condition no build wrote", with("m_riskCondition", "Kaufbedingung")},
        {"no type", Json{{"m_riskItem", "AG"}, {"m_riskMaxVal", "1.00"}}},
        {"rule as text", "mdWarning AG 5100"},
    };
    // Each case stores the bad rule between two good ones in "demo" and adds a clean "second"
    // login, to show the damage stays where it is.
    for(const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // "RiskCustoms" as one text: the lists are found by their keys.
        const Json stored = {{"RiskObjectVector.demo", {{"0", price}, {"1", c.rule}, {"2", rate}}},
                             {"RiskObjectVector.second", {{"0", second}}},
                             {"RiskCustoms", "demo,second"}};
        const auto config = Read(stored);
        // An unreadable entry is not a gap: the rule at "2" is still read, and it moves up to
        // position 1.
        ASSERT_EQ(config->GetRules("demo").size(), 2u) << "the rule after it still counts";
        EXPECT_EQ(config->GetRules("demo")[1]->m_riskType, 'B');
        ASSERT_EQ(config->GetRules("second").size(), 1u);
        // Each unreadable place is reported once as key/position or as a key, so the pane can tell
        // the user what was set aside.
        EXPECT_EQ(wxJoin(config->GetUnreadablePlaces(), ' '), "RiskObjectVector.demo/1 RiskCustoms");

        const Json written = Stored(*config);
        // Good rules are renumbered without holes, and the refused rule keeps its old position
        // under an ".unreadable" key.
        EXPECT_EQ(written["RiskObjectVector.demo"],
                  (Json{{"0", price}, {"1", rate}, {"1.unreadable", c.rule}}));
        EXPECT_EQ(written["RiskObjectVector.second"], stored["RiskObjectVector.second"]);
        EXPECT_EQ(written["RiskCustoms"], Json::array({"demo", "second"}));
        // The comma text is turned into an array on write, and its original form is kept aside
        // under "RiskCustoms.unreadable".
        EXPECT_EQ(written["RiskCustoms.unreadable"], "demo,second");
        // Read again, nothing is new to tell and the same is written.
        const auto again = Read(written);
        EXPECT_TRUE(again->GetUnreadablePlaces().empty());
        EXPECT_EQ(Stored(*again), written);
    }

    // A login's list that is no object: kept, and the login starts empty.
    const auto config = Read(Json{{"RiskObjectVector.demo", "0:5100"}, {"RiskCustoms", {"demo"}}});
    EXPECT_TRUE(config->GetRules("demo").empty());
    EXPECT_EQ(Stored(*config)["RiskObjectVector.demo.unreadable"], "0:5100");
}

// Each block opens the file again, so the final read sees only what the saves stored. Saving one
// login's change must not drop the logins left alone.
TEST(RiskRuleStorage, SavingOneLoginThroughTheEditorConfigKeepsTheOthers)
{
    ScratchFolder folder;
    const wxString path = folder.File("config/editor.conf");
    {
        EditorConfig file(path);
        RiskParamsCustomConfig config;
        config.SetRules("second", {Rule('D', "", 100.0, true, true)});
        config.SetRules("demo", {Rule('A', wxString::FromUTF8("白银"), 5100, true, true, 'F')});
        // The two logins are given in reverse of sorted order. The stored order comes from
        // Serialize, not from the order of SetRules calls.
        ASSERT_TRUE(file.SaveObject(RiskParamsCustomConfig::kObjectName, &config));
    }
    {
        // The pane's save: read everything, replace one login's list.
        EditorConfig file(path);
        RiskParamsCustomConfig config;
        ASSERT_TRUE(file.LoadObject(RiskParamsCustomConfig::kObjectName, &config));
        config.SetRules("demo", {});
        ASSERT_TRUE(file.SaveObject(RiskParamsCustomConfig::kObjectName, &config));
    }
    EditorConfig file(path);
    RiskParamsCustomConfig config;
    ASSERT_TRUE(file.LoadObject(RiskParamsCustomConfig::kObjectName, &config));
    EXPECT_TRUE(config.GetRules("demo").empty());
    ASSERT_EQ(config.GetRules("second").size(), 1u);
    const RiskObject& kept = *config.GetRules("second")[0];
    EXPECT_EQ(kept.m_riskType, 'D');
    EXPECT_DOUBLE_EQ(kept.m_riskMaxVal, 100.0);
    EXPECT_TRUE(kept.m_bSound && kept.m_bWindow);
}

// --- Evaluation ---

struct EvaluatorFixture : ::testing::Test
{
    // Collects the title and text of each line the evaluator outputs, in order.
    std::vector<std::pair<wxString, wxString>> lines;
    // Collects the row index the evaluator reports each time a rule's alarm state changes.
    std::vector<size_t> changedRows;
    RiskEvaluator evaluator{
        [this](const wxString& title, const wxString& text) { lines.emplace_back(title, text); },
        [this](size_t row) { changedRows.push_back(row); }};
    // The raw pointer lets tests inspect what was played. Ownership passes to the AlarmSound
    // below, which is built after this member because it is declared after it.
    FakeSoundPlayer* player = new FakeSoundPlayer;
    AlarmSound sound{std::unique_ptr<SoundPlayer>(player)};

    // Fills only the fields the risk rules read: key, risk kind, risk rate, used margin and
    // floating profit.
    static user_Account Account(int key, char kind, double rate, double used = 0.0, double profit = 0.0)
    {
        user_Account account;
        account.accountKey = key;
        account.riskKind = kind;
        account.riskRate = rate;
        account.marginUsed = used;
        account.profitDyn = profit;
        return account;
    }
};

// Price rules match on their item only and alarm when the price is at or above the threshold, so
// exactly 10.0 counts. Rules of other types are left untouched.
TEST_F(EvaluatorFixture, PriceRulesHoldAtOrAboveTheThresholdOfTheirSymbolOnly)
{
    RiskObjectVec rules{Rule('A', "X", 10.0), Rule('A', "Y", 10.0), Rule('B', "", 0.5)};
    evaluator.OnPrice(rules, "X", 10.0);
    EXPECT_TRUE(rules[0]->IsInAlarm());
    EXPECT_FALSE(rules[1]->IsInAlarm());
    EXPECT_EQ(rules[2]->m_riskFlag, "NoRisk");
    EXPECT_EQ(changedRows, std::vector<size_t>{0});

    // The same price again changes no row.
    evaluator.OnPrice(rules, "X", 10.5);
    EXPECT_EQ(changedRows.size(), 1u);
    evaluator.OnPrice(rules, "Y", 9.0);
    EXPECT_TRUE(rules[0]->IsInAlarm());
    // 9.99 is below 10.0, so the alarm clears and row 0 is reported a second time.
    evaluator.OnPrice(rules, "X", 9.99);
    EXPECT_FALSE(rules[0]->IsInAlarm());
    EXPECT_EQ(changedRows, (std::vector<size_t>{0, 0}));
}

TEST_F(EvaluatorFixture, RiskRateRulesFollowTheKindOfTheAccount)
{
    const struct
    {
        char kind;
        double rate;
        bool alarm;
    } cases[] = {{'1', 0.85, true}, {'1', 0.8, true},   {'1', 0.7, false},
                 {'2', 0.7, true},  {'2', 0.85, false}, {'3', 0.8, true}};
    for(const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.rate);
        RiskObjectVec rules{Rule('B', "", 0.8)};
        const user_Account account = Account(11, c.kind, c.rate);
        evaluator.OnAccounts(rules, {&account});
        EXPECT_EQ(rules[0]->IsInAlarm(), c.alarm);
    }
}

// Used margin and floating profit both alarm at or above their thresholds: 999.99 is below 1000,
// and 1000 and 0.01 meet them exactly.
TEST_F(EvaluatorFixture, MarginAndProfitRulesHoldAtOrAboveTheirThresholds)
{
    RiskObjectVec rules{Rule('C', "", 1000.0), Rule('D', "", 0.01), Rule('A', "AG", 1.0)};
    // The price rule's flag is set by hand to show that account updates do not clear it.
    rules[2]->m_riskFlag = "YesRisk";
    const user_Account below = Account(11, '1', 0.1, 999.99, 0.0);
    evaluator.OnAccounts(rules, {&below});
    EXPECT_FALSE(rules[0]->IsInAlarm());
    EXPECT_FALSE(rules[1]->IsInAlarm());
    const user_Account at = Account(11, '1', 0.1, 1000.0, 0.01);
    evaluator.OnAccounts(rules, {&at});
    EXPECT_TRUE(rules[0]->IsInAlarm());
    EXPECT_TRUE(rules[1]->IsInAlarm());
    EXPECT_TRUE(rules[2]->IsInAlarm()); // price rules wait for prices
    // A loss of -5000 is below the 0.01 threshold, so the profit rule leaves alarm.
    const user_Account loss = Account(11, '1', 0.1, 0.0, -5000.0);
    evaluator.OnAccounts(rules, {&loss});
    EXPECT_FALSE(rules[1]->IsInAlarm());
}

// Each update looks at every account given. The rule holds while at least one account meets it and
// clears only once none does, or when the list is empty.
TEST_F(EvaluatorFixture, AnAccountRuleHoldsWhileAnyAccountMeetsIt)
{
    RiskObjectVec rules{Rule('C', "", 1000.0)};
    user_Account a11 = Account(11, '1', 0.0, 2000.0);
    user_Account a12 = Account(12, '1', 0.0, 10.0);
    evaluator.OnAccounts(rules, {&a11, &a12});
    EXPECT_TRUE(rules[0]->IsInAlarm());
    a12.marginUsed = 20.0; // the other account changes
    evaluator.OnAccounts(rules, {&a11, &a12});
    EXPECT_TRUE(rules[0]->IsInAlarm());
    a11.marginUsed = 0.0;
    evaluator.OnAccounts(rules, {&a11, &a12});
    EXPECT_FALSE(rules[0]->IsInAlarm());
    evaluator.OnAccounts(rules, {});
    EXPECT_FALSE(rules[0]->IsInAlarm());
}

// A line is output only when a rule with the window option enters alarm. The prices 5100, 5200 and
// 5100 give one line, because the rule never left alarm.
TEST_F(EvaluatorFixture, OneOutputLinePerEntryIntoAlarmForRulesWithWindow)
{
    RiskObjectVec rules{Rule('A', wxString::FromUTF8("白银"), 5100, false, true), Rule('A', "AG", 1)};
    const wxString silver = wxString::FromUTF8("白银");
    for(double price : {5100.0, 5200.0, 5100.0}) {
        evaluator.OnPrice(rules, silver, price);
    }
    ASSERT_EQ(lines.size(), 1u);
    // The title is the stored type text, and the text gives the item, the price and the threshold,
    // each with two decimals.
    EXPECT_EQ(lines[0], std::make_pair(wxString("mdWarning"), silver + ": price 5100.00, alarm at 5100.00"));
    evaluator.OnPrice(rules, silver, 5000.0);
    EXPECT_EQ(lines.size(), 1u);
    // After 5000 took the rule out of alarm, 5100 is a new entry, so a second line follows.
    evaluator.OnPrice(rules, silver, 5100.0);
    EXPECT_EQ(lines.size(), 2u);
    evaluator.OnPrice(rules, "AG", 5.0); // no window: no line
    EXPECT_EQ(lines.size(), 2u);

    // Account rules follow the same rule: two updates in alarm give only one line.
    RiskObjectVec account{Rule('B', "", 0.8, false, true)};
    const user_Account risky = Account(11, '1', 0.9);
    evaluator.OnAccounts(account, {&risky});
    evaluator.OnAccounts(account, {&risky});
    EXPECT_EQ(lines.size(), 3u);
}

// The line names the account that meets the rule, not the first one in the list. For 'D', Spot's
// -12.50 meets -20 while Calm's -100 does not.
TEST_F(EvaluatorFixture, AnAccountRulesLineNamesTheAccountThatMeetsItAndItsFigure)
{
    user_Account calm = Account(11, '1', 0.1, 0.0, -100.0);
    calm.marketName = "Calm";
    user_Account spot = Account(12, '1', 0.9236, 5000.0, -12.5);
    spot.marketName = "Spot";
    const struct
    {
        char type;
        double threshold;
        const char* title;
        const char* text;
    } cases[] = {
        {'B', 0.8, "riskWarning", "Spot: risk rate 0.9236, alarm at 0.80"},
        {'C', 3000, "cashDepositWarning", "Spot: used margin 5000.00, alarm at 3000.00"},
        {'D', -20, "floatProfitWarning", "Spot: floating profit -12.50, alarm at -20.00"},
    };
    for(const auto& c : cases) {
        SCOPED_TRACE(c.title);
        lines.clear();
        RiskObjectVec rules{Rule(c.type, "", c.threshold, false, true)};
        evaluator.OnAccounts(rules, {&calm, &spot});
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], std::make_pair(wxString(c.title), wxString(c.text)));
    }
}

// Each tick plays the sound once for each rule that is in alarm and has sound on. Rules without
// sound, or not in alarm, add nothing.
TEST_F(EvaluatorFixture, TheTickPlaysOncePerRuleInAlarmWithSound)
{
    RiskObjectVec rules{Rule('A', "X", 10, true), Rule('A', "X", 10, false), Rule('A', "X", 20, true),
                        Rule('A', "Y", 10, true)};
    evaluator.OnAlarmTick(rules, &sound);
    EXPECT_TRUE(player->played.empty());
    // At 15, only the first and second rules alarm, and only the first has sound: two ticks give
    // two plays.
    evaluator.OnPrice(rules, "X", 15);
    evaluator.OnAlarmTick(rules, &sound);
    evaluator.OnAlarmTick(rules, &sound);
    EXPECT_EQ(player->played, std::vector<wxString>(2, AlarmSound::kFile));
    // At 25, the third rule also alarms and has sound, so one tick adds two plays, making four.
    evaluator.OnPrice(rules, "X", 25);
    evaluator.OnAlarmTick(rules, &sound);
    EXPECT_EQ(player->played.size(), 4u);
    // With no AlarmSound given the tick plays nothing, and an empty rule list plays nothing
    // either.
    evaluator.OnAlarmTick(rules, nullptr); // no alarm sound made: silent
    rules.clear();
    evaluator.OnAlarmTick(rules, &sound);
    EXPECT_EQ(player->played.size(), 4u);
}

// --- Rows ---

TEST(RiskCustomPanelModel, RowsShowTheRulesTextsAndRulesInAlarmInRedItalic)
{
    // Columns are the 1-based row number, type text, item, threshold with two decimals, condition
    // text, the means joined by ", ", and the flag.
    RiskCustomPanelModel model(nullptr);
    model.AddRiskObject(Rule('A', wxString::FromUTF8("白银"), 5100, true, true, 'E'));
    model.AddRiskObject(Rule('D', "", 0.5));
    model.GetRiskObjVec()[1]->m_riskFlag = "YesRisk";
    const std::vector<wxString> first{"1",       "mdWarning",        wxString::FromUTF8("白银"),
                                      "5100.00", "buyRiskCondition", "warningBySound, warningByWindow",
                                      "NoRisk"};
    const std::vector<wxString> second{"2", "floatProfitWarning", "", "0.50", "", "", "YesRisk"};
    ASSERT_EQ(model.GetColumnCount(), 7u);
    for(unsigned int column = 0; column < 7; ++column) {
        EXPECT_EQ(model.GetText(0, column), first[column]);
        EXPECT_EQ(model.GetText(1, column), second[column]);
        EXPECT_EQ(model.GetColumnType(column), "string");
    }
    wxDataViewItemAttr attr;
    EXPECT_FALSE(model.GetAttrByRow(0, 1, attr));
    // Only a row whose flag is "YesRisk" gets an attribute, in the alert text colour and italic.
    // Rows not in alarm return false, so the default look is kept.
    ASSERT_TRUE(model.GetAttrByRow(1, 1, attr));
    EXPECT_EQ(attr.GetColour(), wxColour(Colours::kAlertText));
    EXPECT_TRUE(attr.GetItalic());
    // The means column is built from the rule each time, so changing the shared rule changes the
    // text at once.
    model.GetRiskObjVec()[0]->m_bSound = false;
    EXPECT_EQ(model.GetText(0, RiskCustomPanelModel::eColMeans), "warningByWindow");
    // A row past the end gives empty text, and removing a row past the end fails.
    EXPECT_EQ(model.GetText(5, 1), "");
    EXPECT_FALSE(model.RemoveRow(2));
    EXPECT_TRUE(model.RemoveRow(0));
    EXPECT_EQ(model.GetCount(), 1u);
    // Row numbers come from the position, so after the first row is removed the remaining rule
    // shows "1".
    EXPECT_EQ(model.GetText(0, 0), "1");
}

// --- Dialog choices ---

TEST(RiskParamsCustomDlgRules, ThresholdsThatAreNoPositiveFiniteNumberInRangeAreRefused)
{
    const struct
    {
        const char* text;
        int decimals;
        bool taken;
        double value;
    } cases[] = {{"0", 2, false, 0},           {"0.00", 2, false, 0},
                 {"0.01", 2, true, 0.01},      {" 5100 ", 2, true, 5100},
                 {"-1", 2, false, 0},          {"nan", 2, false, 0},
                 {"inf", 2, false, 0},         {"", 2, false, 0},
                 {"12abc", 2, false, 0},       {"10000000", 2, true, 1e7},
                 {"10000000.01", 2, false, 0}, {"1.08345", 5, true, 1.08345},
                 {"1.083451", 5, false, 0},    {"1.5", 0, false, 0}};
    for(const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TypedNumber::Reading reading = RiskParamsCustomDlg::ReadMaxValue(c.text, c.decimals);
        // When a text is refused, the reason given is shown with the failure.
        EXPECT_EQ(reading.Ok(), c.taken) << reading.reason;
        if(c.taken) {
            EXPECT_DOUBLE_EQ(reading.value, c.value);
        }
    }
}

// Names follow the table's order when the board is empty. Otherwise symbols missing from the board
// come first in table order, then the board's codes in board order.
TEST(RiskParamsCustomDlgRules, ItemsFollowTheBoardsOrderWithUnlistedCodesFirst)
{
    RecordStore db;
    db.CreateTables();
    const std::pair<const char*, const char*> symbols[] = {
        {"AG", "Silver"}, {"CU", "Copper"}, {"AU", "Gold"}, {"ZN", "Zinc"}};
    int id = 101;
    for(const auto& [code, name] : symbols) {
        symbol_Property property;
        property.symbolId = id++;
        property.symbolCode = code;
        property.symbolName = name;
        // Insert's second value tells whether a record was added, so a failed insert stops the
        // test before the order checks.
        ASSERT_TRUE(db.m_symbol_Property_table->Insert(property).second);
    }
    const wxArrayString tableOrder = RiskParamsCustomDlg::SymbolNames(&db, wxArrayString());
    EXPECT_EQ(std::vector<wxString>(tableOrder.begin(), tableOrder.end()),
              (std::vector<wxString>{"Silver", "Copper", "Gold", "Zinc"}));
    wxArrayString board;
    board.Add("AU");
    board.Add("AG");
    const wxArrayString boardOrder = RiskParamsCustomDlg::SymbolNames(&db, board);
    EXPECT_EQ(std::vector<wxString>(boardOrder.begin(), boardOrder.end()),
              (std::vector<wxString>{"Copper", "Zinc", "Gold", "Silver"}));
    // Without a RecordStore there are no names, even when a board is given.
    EXPECT_TRUE(RiskParamsCustomDlg::SymbolNames(nullptr, board).empty());
}

} // namespace
