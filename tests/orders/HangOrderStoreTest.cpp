/*
 * Exercises the hang-order store from its JSON file to the dialog's decisions: the "HangOrder"
 * array written and read through clConfig, table operations on HangOrderFactory, the process-wide
 * store behind GetHangOrderFactory, the sixteen-digit local order codes and HangOrderEntry's pure
 * checks. File tests write a factory with clConfig's writing flag set, then read a fresh factory
 * back through the HangOrderFile fixture's Read. A failed write or parse therefore shows as a
 * missing key or an empty container. Code tests pin the clock and the random draw with
 * LocalOrderCodeSource so every expected code is fixed, and the HangOrderConfirm fixture records
 * each draw so a test can count how many codes Confirm tried.
 */
#include "ScopedEnv.h"
#include "ScratchFolder.h"
#include "common/MakeLocalOrderCode.h"
#include "common/StoreOrderFile.h"
#include "orders/HangOrderEntry.h"
#include "orders/HangOrderFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pelmora/clConfig.h>
#include <pelmora/clConfigItem.h>
#include <wx/ffile.h>
#include <wx/filename.h>

using ::testing::ElementsAre;

namespace {

// Fixes unit, side and warehouse and takes code, symbol, price and quantity. Every other member
// keeps HangOrder's own initial value, so a test that checks quantityComplete sets it after the
// call.
HangOrder MakeOrder(const wxString& code, const wxString& symbol, double price = 4520.5, double quantity = 10)
{
    HangOrder order;
    order.orderCode = code;
    order.symbolName = symbol;
    order.unitName = "Kg";
    order.bsCode = "Buy";
    order.priceOrder = price;
    order.storeName = "North";
    order.quantityOrder = quantity;
    return order;
}

// Creates every missing parent folder first, so a scratch folder's "config" subfolder exists
// before the open. If the open fails, the ASSERT returns from this helper only, not from the
// calling test.
void WriteText(const wxString& path, const std::string& text)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened());
    file.Write(text.data(), text.size());
}

// Gives null for a missing or unreadable file. For malformed text it gives a discarded value,
// because parse runs with exceptions off, so the tests' contains() checks fail instead of
// throwing.
nlohmann::ordered_json ReadJson(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if(!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8)) {
        return nullptr;
    }
    // ordered_json keeps members in file order, and the round-trip test's member-order check
    // relies on that.
    return nlohmann::ordered_json::parse(text.utf8_string(), nullptr, false);
}

// Follows the BySequence index. The tests expect that to be insertion order: A, B, C inserted give
// A, B, C.
std::vector<wxString> Codes(const HangOrderFactory& store)
{
    std::vector<wxString> codes;
    for(const HangOrder& order : store.GetIndex<BySequence>()) {
        codes.push_back(order.orderCode);
    }
    return codes;
}

// Counts the calls an observer of the store receives.
struct StoreObserver : CActionTrigger<HangOrder>
{
    // Holds one entry per callback, "add CODE" or "update CODE", in call order.
    std::vector<std::string> calls;
    void afterAdd(const HangOrder& stored, CTransaction*, void*) override
    {
        calls.push_back("add " + stored.orderCode.utf8_string());
    }
    void afterUpdate(const HangOrder& stored, CTransaction*, void*) override
    {
        calls.push_back("update " + stored.orderCode.utf8_string());
    }
};

class HangOrderFile : public ::testing::Test
{
protected:
    ScratchFolder folder;
    // Declared after folder because members initialise in declaration order, so folder must exist
    // before File is called.
    wxString path = folder.File("storeorder.con");

    // Reads with clConfig's second argument false into a brand-new factory, so each call sees only
    // what is on disk at that moment.
    std::unique_ptr<HangOrderFactory> Read()
    {
        auto store = std::make_unique<HangOrderFactory>();
        clConfig config(path, false);
        config.ReadItem(store.get());
        return store;
    }
};

// --- the file -----------------------------------------------------------------

TEST_F(HangOrderFile, RoundTripKeepsEveryFieldWithNumbersAsTwoDecimalTextsInMemberOrder)
{
    HangOrderFactory store;
    HangOrder order = MakeOrder("2600071530120042", "Crude Oil");
    order.quantityComplete = 3;
    store.Insert(order, true);
    store.Insert(MakeOrder("2600071530120043", "Gold", 12.345, 7), true);
    {
        // Scoped so the config object is gone before the file is read back below.
        clConfig config(path, true);
        ASSERT_TRUE(config.WriteItem(&store));
    }

    const auto json = ReadJson(path);
    ASSERT_TRUE(json.contains("HangOrder"));
    const auto& items = json["HangOrder"];
    ASSERT_EQ(items.size(), 2u);
    // The two items may come back in either order, so this picks the one holding the first code.
    const auto first = items[0]["orderCode"] == "2600071530120042" ? items[0] : items[1];
    std::vector<std::string> keys;
    for(const auto& member : first.items()) {
        keys.push_back(member.key());
        EXPECT_TRUE(member.value().is_string()) << member.key();
    }
    // minQuantity and effectiveDay are written even though MakeOrder never sets them.
    EXPECT_THAT(keys, ElementsAre("orderCode", "symbolName", "unitName", "quantityComplete", "bsCode",
                                  "priceOrder", "storeName", "quantityOrder", "minQuantity", "effectiveDay"));
    // 4520.5 becomes "4520.50" and 10 becomes "10.00": every number is stored as text with two
    // decimals.
    EXPECT_EQ(first["priceOrder"], "4520.50");
    EXPECT_EQ(first["quantityOrder"], "10.00");
    EXPECT_EQ(first["quantityComplete"], "3.00");

    const auto reread = Read();
    ASSERT_EQ(reread->GetContainer().size(), 2u);
    const HangOrder& back = *reread->Find("2600071530120042");
    EXPECT_EQ(back.symbolName, "Crude Oil");
    EXPECT_EQ(back.unitName, "Kg");
    EXPECT_EQ(back.bsCode, "Buy");
    EXPECT_EQ(back.storeName, "North");
    EXPECT_DOUBLE_EQ(back.priceOrder, 4520.5);
    EXPECT_DOUBLE_EQ(back.quantityOrder, 10.0);
    EXPECT_DOUBLE_EQ(back.quantityComplete, 3.0);
    // Values with more decimals come back with two.
    EXPECT_DOUBLE_EQ(reread->Find("2600071530120043")->priceOrder, 12.35);
}

TEST_F(HangOrderFile, EmptyArrayMissingItemAndMissingFileGiveAnEmptyStoreThatSavesAnEmptyArray)
{
    // Four inputs must each give an empty store: no file, a file without "HangOrder", an empty
    // array, and an object where an array belongs.
    EXPECT_TRUE(Read()->GetContainer().empty()); // no file
    WriteText(path, R"({"StoreOrder": []})");
    EXPECT_TRUE(Read()->GetContainer().empty()); // no item
    WriteText(path, R"({"HangOrder": []})");
    // This store, read from an empty array, is kept so it can be saved below.
    const auto store = Read();
    EXPECT_TRUE(store->GetContainer().empty());
    WriteText(path, R"({"HangOrder": {"orderCode": "1"}})");
    EXPECT_TRUE(Read()->GetContainer().empty()); // not an array

    {
        // Saving an empty store must still write "HangOrder", as an empty array, rather than drop
        // the key.
        clConfig config(path, true);
        config.WriteItem(store.get());
    }
    const auto json = ReadJson(path);
    ASSERT_TRUE(json.contains("HangOrder"));
    EXPECT_TRUE(json["HangOrder"].is_array());
    EXPECT_TRUE(json["HangOrder"].empty());
}

TEST_F(HangOrderFile, MissingKeysLoadEmptyAndDuplicateCodesKeepTheFirst)
{
    // The first A lacks unitName, the second A repeats a taken code with other values, and B's
    // price "x" cannot be read as a number.
    WriteText(path, R"({"HangOrder": [
        {"orderCode": "A", "symbolName": "Oil", "quantityComplete": "0.00", "bsCode": "Buy",
         "priceOrder": "10.50", "storeName": "North", "quantityOrder": "5.00"},
        {"orderCode": "A", "symbolName": "Gold", "unitName": "Kg", "priceOrder": "99.00"},
        {"orderCode": "B", "symbolName": "Oil", "priceOrder": "x"}
    ]})");
    const auto store = Read();
    // The second A is dropped, and B still follows the first A.
    EXPECT_THAT(Codes(*store), ElementsAre("A", "B"));
    const HangOrder& a = *store->Find("A");
    EXPECT_EQ(a.symbolName, "Oil");
    EXPECT_EQ(a.unitName, "");
    EXPECT_DOUBLE_EQ(a.priceOrder, 10.5);
    EXPECT_DOUBLE_EQ(a.quantityOrder, 5.0);
    const HangOrder& b = *store->Find("B");
    EXPECT_DOUBLE_EQ(b.priceOrder, 0.0); // a number that does not parse
    EXPECT_EQ(b.storeName, "");
}

TEST_F(HangOrderFile, SavingKeepsTheOtherItemsOfTheFileAndTwoSavesWriteTheSame)
{
    // The file already holds an unrelated "StoreOrder" item, which the save must leave in place.
    WriteText(path, R"({"StoreOrder": [{"storeCode": "S1"}], "HangOrder": []})");
    HangOrderFactory store;
    store.Insert(MakeOrder("C1", "Oil"), true);
    store.Insert(MakeOrder("C2", "Oil"), true);
    {
        clConfig config(path, true);
        config.WriteItem(&store);
    }
    const auto once = ReadJson(path);
    {
        clConfig config(path, true);
        config.WriteItem(&store);
    }
    // A second save of the same store must produce identical JSON.
    EXPECT_EQ(ReadJson(path), once);
    ASSERT_TRUE(once.contains("StoreOrder"));
    EXPECT_EQ(once["StoreOrder"][0]["storeCode"], "S1");
    EXPECT_EQ(once["HangOrder"].size(), 2u);
}

// --- table operations ---------------------------------------------------------

TEST(HangOrderTable, UpsertInsertsANewCodeAndUpdatesAStoredOneAndInsertOfATakenCodeFails)
{
    HangOrderFactory store;
    StoreObserver observer;
    store.AddActionTrigger(&observer);
    // Upsert reports true both for a new code and for replacing a stored one. The observer sees
    // these as one add and then one update.
    EXPECT_TRUE(store.Upsert(MakeOrder("A", "Oil", 1)));
    EXPECT_TRUE(store.Upsert(MakeOrder("A", "Oil", 2)));
    // Insert refuses a taken code (second is false) and leaves the stored price at 2, as the next
    // line checks.
    EXPECT_FALSE(store.Insert(MakeOrder("A", "Oil", 3), true).second);
    EXPECT_DOUBLE_EQ(store.Find("A")->priceOrder, 2.0);
    EXPECT_THAT(observer.calls, ElementsAre("add A", "update A"));
    store.RemoveActionTrigger(&observer);

    store.Insert(MakeOrder("B", "Gold"), true);
    store.Insert(MakeOrder("C", "Oil"), true);
    // BySymbolName can hold several orders under one name: A and C both have "Oil", so the range
    // spans 2.
    const auto range = store.GetIndex<BySymbolName>().equal_range(wxString("Oil"));
    EXPECT_EQ(std::distance(range.first, range.second), 2);
    EXPECT_THAT(Codes(store), ElementsAre("A", "B", "C"));
}

// --- the process-wide store -------------------------------------------------

TEST(HangOrderStore, FirstUseLoadsTheUserFileAndSaveWritesItBack)
{
    ScratchFolder home;
    // The store file's location follows this variable, as the next check shows:
    // "<home>/config/storeorder.con".
    ScopedEnv userDir("PELMORA_USER_DATA_DIR", home.Path());
    const wxString path = home.Path() + "/config/storeorder.con";
    EXPECT_EQ(StoreOrderFile::GetPath(), path);
    // Written before the first GetHangOrderFactory call, because the test expects that first use
    // to load the file.
    WriteText(path, R"({"StoreOrder": [{"storeCode": "S1"}],
                        "HangOrder": [{"orderCode": "OLD", "symbolName": "Oil", "priceOrder": "1.00"}]})");

    HangOrderFactory& store = GetHangOrderFactory();
    // A second call returns the same object.
    EXPECT_EQ(&store, &GetHangOrderFactory());
    EXPECT_THAT(Codes(store), ElementsAre("OLD"));
    store.Insert(MakeOrder("NEW", "Gold"), true);
    ASSERT_TRUE(SaveHangOrders());

    const auto json = ReadJson(path);
    EXPECT_EQ(json["StoreOrder"][0]["storeCode"], "S1");
    ASSERT_EQ(json["HangOrder"].size(), 2u);
    // LoadHangOrders reads the file again, so both the loaded "OLD" and the inserted "NEW" must be
    // on disk. Their order is not checked.
    EXPECT_THAT(Codes(*LoadHangOrders()), ::testing::UnorderedElementsAre("OLD", "NEW"));
}

// --- order codes ----------------------------------------------------------

TEST(LocalOrderCode, DigitsOfTheLocalTimeWithTheMonthFromZeroAndFourRandomDigits)
{
    struct Case
    {
        wxDateTime when;
        int random;
        const char* code;
    };
    // Traced for the first case: year 26, January as 00, day 07, then 15 30 12 and the draw 42 as
    // 0042 give 2600071530120042. The draw 123456 keeps only its last four digits, 3456. The year
    // 2100 yields 00, and March yields 02.
    const Case cases[] = {
        {wxDateTime(7, wxDateTime::Jan, 2026, 15, 30, 12), 42, "2600071530120042"},
        {wxDateTime(31, wxDateTime::Dec, 2009, 23, 59, 59), 123456, "0911312359593456"},
        {wxDateTime(1, wxDateTime::Mar, 2100, 0, 0, 0), 0, "0002010000000000"},
    };
    for(const Case& c : cases) {
        EXPECT_EQ(FormatLocalOrderCode(c.when, c.random), c.code);
    }

    // While in scope, the source replaces the clock and the draw, so MakeLocalOrderCode is
    // deterministic.
    LocalOrderCodeSource source([] { return wxDateTime(7, wxDateTime::Jan, 2026, 15, 30, 12); },
                                [] { return 42; });
    EXPECT_EQ(MakeLocalOrderCode(), "2600071530120042");
}

TEST(LocalOrderCode, WithoutASeamTheCodeIsSixteenDigitsOfNow)
{
    const wxString code = MakeLocalOrderCode();
    ASSERT_EQ(code.length(), 16u);
    EXPECT_TRUE(code.IsNumber());
    // The first two digits are the current year's last two digits.
    EXPECT_EQ(code.Left(2), wxDateTime::Now().Format("%y"));
}

// --- the dialog's decisions -------------------------------------------------

TEST(HangOrderEntryTexts, ModesWarehousesAndQuantities)
{
    // Only modes 0 to 2 have a name. Mode 3 gives empty text.
    EXPECT_EQ(HangOrderEntry::ModeText(0), "GuaPai");
    EXPECT_EQ(HangOrderEntry::ModeText(1), "ZaiPai");
    EXPECT_EQ(HangOrderEntry::ModeText(2), "HuanJia");
    EXPECT_EQ(HangOrderEntry::ModeText(3), "");
    // Mode 2 appends the order code in brackets, while mode 0 shows the bare name.
    EXPECT_EQ(HangOrderEntry::TitleText(0, "C"), "GuaPai");
    EXPECT_EQ(HangOrderEntry::TitleText(2, "C"), "HuanJia[C]");

    // A comma splits names, but a backslash-escaped comma stays inside a name. Empty text gives no
    // names at all.
    EXPECT_THAT(HangOrderEntry::SplitStoreNames("A,B\\,C"), ElementsAre("A", "B,C"));
    EXPECT_TRUE(HangOrderEntry::SplitStoreNames("").empty());
    EXPECT_THAT(HangOrderEntry::SplitStoreNames("North"), ElementsAre("North"));

    // Its fields read by the rule of a typed number: whole lots from 1 to
    // 4294967295, a price above 0 in steps of the symbol's decimals.
    const struct
    {
        const char* text;
        bool ok;
        double value;
    } quantities[] = {{"1", true, 1},           {"4294967295", true, 4294967295.0},
                      {"4294967296", false, 0}, {"0", false, 0},
                      {"", false, 0},           {"-1", false, 0},
                      {" 5", true, 5},          {"2.5", false, 0},
                      {"12a", false, 0},        {"+3", true, 3}};
    // 4294967295 is accepted and 4294967296 rejected. A leading space and a plus sign are allowed,
    // while fractions, signs below zero and trailing letters fail.
    for(const auto& q : quantities) {
        const TypedNumber::Reading reading = TypedNumber::Read(q.text, HangOrderEntry::QuantityField("Qty"));
        EXPECT_EQ(reading.Ok(), q.ok) << q.text;
        if(q.ok) {
            EXPECT_DOUBLE_EQ(reading.value, q.value) << q.text;
        }
    }
    // With three decimals, 72.125 reads exactly but 72.1255 fails. "0" fails with a reason naming
    // 0.001, one step of three decimals.
    EXPECT_DOUBLE_EQ(TypedNumber::Read("72.125", HangOrderEntry::PriceField(3)).value, 72.125);
    EXPECT_EQ(TypedNumber::Read("0", HangOrderEntry::PriceField(3)).reason, "Price must be at least 0.001");
    for(const char* bad : {"", "abc", "1.2.3", "nan", "inf", "-3.5", "72.1255"}) {
        EXPECT_FALSE(TypedNumber::Read(bad, HangOrderEntry::PriceField(3)).Ok()) << bad;
    }
}

class HangOrderConfirm : public ::testing::Test
{
protected:
    HangOrderFactory store;
    HangOrderEntry::Fields fields{"Oil", "Sell", "4520.5", "10", "1", "North", "2026-02-01"};
    std::vector<int> draws;
    // Draws run 42, 43, 44 and so on, each one recorded, so draws.size() counts the codes Confirm
    // tried.
    LocalOrderCodeSource source{[] { return wxDateTime(7, wxDateTime::Jan, 2026, 15, 30, 12); },
                                [this] {
                                    draws.push_back(static_cast<int>(draws.size()) + 42);
                                    return draws.back();
                                }};
};

TEST_F(HangOrderConfirm, ModeZeroStoresTheOrderWithANewCodeAndModeOneNothing)
{
    HangOrder added;
    // The new code comes from the pinned time and the first draw, 42.
    ASSERT_EQ(HangOrderEntry::Confirm(0, fields, store, &added), HangOrderEntry::eAdded);
    EXPECT_EQ(added.orderCode, "2600071530120042");
    const HangOrder& stored = *store.Find("2600071530120042");
    EXPECT_EQ(stored.symbolName, "Oil");
    EXPECT_EQ(stored.unitName, "Kg");
    EXPECT_EQ(stored.bsCode, "Sell");
    EXPECT_DOUBLE_EQ(stored.priceOrder, 4520.5);
    EXPECT_DOUBLE_EQ(stored.quantityOrder, 10.0);
    EXPECT_DOUBLE_EQ(stored.quantityComplete, 0.0);
    EXPECT_EQ(stored.storeName, "North");

    // Mode 1 answers eClose, and mode 2 with the unknown code "gone" answers eOrderGone. Neither
    // stores anything, so the count stays 1.
    EXPECT_EQ(HangOrderEntry::Confirm(1, fields, store), HangOrderEntry::eClose);
    EXPECT_EQ(HangOrderEntry::Confirm(2, fields, store, nullptr, "gone"), HangOrderEntry::eOrderGone);
    EXPECT_EQ(store.GetContainer().size(), 1u);
}

TEST_F(HangOrderConfirm, AnEmptySymbolOrAFieldThatDoesNotConvertStoresNothing)
{
    HangOrderEntry::Fields noSymbol = fields;
    noSymbol.symbolName.clear();
    // An empty symbol is rejected in mode 1 as well as mode 0.
    EXPECT_EQ(HangOrderEntry::Confirm(1, noSymbol, store), HangOrderEntry::eSymbolInvalid);
    EXPECT_EQ(HangOrderEntry::Confirm(0, noSymbol, store), HangOrderEntry::eSymbolInvalid);
    for(wxString HangOrderEntry::Fields::*field :
        {&HangOrderEntry::Fields::quantity, &HangOrderEntry::Fields::minQuantity,
         &HangOrderEntry::Fields::price}) {
        HangOrderEntry::Fields bad = fields;
        // Each of the three fields is emptied in turn through a member pointer. An empty price
        // gives eBadPrice and an empty quantity or minimum gives eBadQuantity.
        bad.*field = "";
        wxString reason;
        EXPECT_EQ(HangOrderEntry::Confirm(0, bad, store, nullptr, wxString(), &reason),
                  field == &HangOrderEntry::Fields::price ? HangOrderEntry::eBadPrice
                                                          : HangOrderEntry::eBadQuantity);
        EXPECT_TRUE(reason.EndsWith(" is empty")) << reason;
    }
    EXPECT_TRUE(store.GetContainer().empty());
    // No draw was made, so all checks run before any code is generated.
    EXPECT_TRUE(draws.empty());
    // The warehouse may be empty ("StoreNames" missing).
    fields.storeName.clear();
    EXPECT_EQ(HangOrderEntry::Confirm(0, fields, store), HangOrderEntry::eAdded);
}

TEST_F(HangOrderConfirm, ATakenCodeDrawsAnotherAndNoFreeCodeKeepsTheOrderOut)
{
    // Takes the first draw's code, so Confirm must move on to 43.
    store.Insert(MakeOrder("2600071530120042", "Gold"), true);
    HangOrder added;
    ASSERT_EQ(HangOrderEntry::Confirm(0, fields, store, &added), HangOrderEntry::eAdded);
    EXPECT_EQ(added.orderCode, "2600071530120043");
    EXPECT_EQ(store.GetContainer().size(), 2u);

    // Every code the fixture's source can draw (42 onwards) is taken.
    for(int random = 0; random < 42 + HangOrderEntry::kCodeAttempts; ++random) {
        // Fills codes for draws 0 up to 41 + kCodeAttempts, covering every draw a fresh run
        // starting at 42 could make.
        store.Insert(
            MakeOrder(FormatLocalOrderCode(wxDateTime(7, wxDateTime::Jan, 2026, 15, 30, 12), random), "Gold"),
            true);
    }
    const std::size_t before = store.GetContainer().size();
    // Cleared so the count covers only the next Confirm.
    draws.clear();
    EXPECT_EQ(HangOrderEntry::Confirm(0, fields, store), HangOrderEntry::eNoFreeCode);
    // Confirm gives up after exactly kCodeAttempts draws and leaves the store unchanged.
    EXPECT_EQ(draws.size(), static_cast<std::size_t>(HangOrderEntry::kCodeAttempts));
    EXPECT_EQ(store.GetContainer().size(), before);
}

} // namespace
