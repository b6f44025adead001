/*
 * Parses the binary-option page's sentinel addresses, converts contract periods between seconds
 * and count/unit pairs, builds the comma-joined lists the page shows, and checks and assembles an
 * order. CheckOrder runs its checks in a fixed order: symbol, period, contract lookup through
 * FindContract (PeriodOfSeconds plus DurationMs), then the typed amount against the contract's
 * minimum, maximum and step. Its contract, side and amount line up with BuildRequest's parameters.
 * SortByDuration's order fixes where each contract sits in every list TimeLists returns. No state
 * is shared apart from the constant sentinel addresses.
 */
#include "orders/MinTradeRules.h"

#include "common/MessageLine.h"
#include "db/CodeTexts.h"
#include "db/NumberFormat.h"
#include "db/TypedNumber.h"
#include "db/trade_Contract.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <wx/intl.h>
#include <wx/tokenzr.h>
#include <wx/uri.h>

namespace MinTradeRules {

// Hosts under ".invalid" can never resolve: the page cannot reach a real one.
const char kOrderSentinelHost[] = "order.tessrin.invalid";
const char kOrderSentinelUrl[] = "http://order.tessrin.invalid/";
const char kNoticeSentinelUrl[] = "http://notice.tessrin.invalid/";

namespace {

// Splits at `separator`, a "\" escaping the next character (kept as it is).
std::vector<wxString> SplitEscaped(const wxString& text, wxUniChar separator)
{
    // Starts with one empty part, so empty text gives one empty part and a trailing separator
    // gives a trailing empty part. For example, "a\?b?c" split at '?' gives "a\?b" and "c".
    std::vector<wxString> parts(1);
    bool escaped = false;
    for(const wxUniChar c : text) {
        if(escaped) {
            parts.back() += c;
            escaped = false;
        } else if(c == '\\') {
            // The backslash itself stays in the part, so callers see the escaped text unchanged.
            parts.back() += c;
            escaped = true;
        } else if(c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

wxString General(double value)
{
    // %g keeps at most six significant digits, so 1234567 prints as "1.23457e+06" and 0.5 as
    // "0.5".
    return wxString::Format("%g", value);
}

bool ParseInteger(const wxString& text, int64_t& value)
{
    long long parsed = 0;
    // Empty text is refused here, so a missing key never reads as zero.
    if(text.empty() || !text.ToLongLong(&parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

// An amount the page's spinner reaches: the minimum and whole steps above
// it (a step of 0 or less allows any amount).
bool IsOnStep(double amount, const trade_Contract& contract)
{
    const double step = contract.amountStep;
    if(!(step > 0.0)) {
        return true;
    }
    // For example, with a minimum of 10 and a step of 5, an amount of 25 gives 3 steps and passes,
    // while 27 gives 3.4 steps and fails.
    const double steps = (amount - contract.minInvestAmount) / step;
    // The tolerance grows with the step count so that floating error, such as a step of 0.1, does
    // not reject an amount a whole number of steps away.
    return std::fabs(steps - std::round(steps)) <= 1e-9 * std::max(1.0, std::fabs(steps));
}

} // namespace

std::optional<Query> ParseOrderRequest(const wxString& url)
{
    const std::vector<wxString> parts = SplitEscaped(url, '?');
    // Only the first unescaped '?' splits the address, so a second one yields three parts and the
    // address is refused.
    if(parts.size() != 2 || !parts[0].Contains(kOrderSentinelHost)) {
        return std::nullopt;
    }
    Query query;
    for(const wxString& piece : wxSplit(parts[1], '&', 0)) {
        const wxArrayString pair = wxSplit(piece, '=', 0);
        // A piece without exactly one '=', such as "k" or "k=v=w", is dropped.
        if(pair.size() == 2) {
            query.emplace(pair[0], pair[1]); // a repeated key keeps its first value
        }
    }
    return query;
}

std::optional<bool> ParseNoticeAnswer(const wxString& url)
{
    const std::vector<wxString> parts = SplitEscaped(url, '?');
    if(parts.size() != 2 || !parts[0].IsSameAs(kNoticeSentinelUrl, false)) {
        return std::nullopt;
    }
    return !parts[1].IsSameAs("true", false);
}

int64_t DurationMs(int count, char unit)
{
    switch(unit) {
    case '1':
        // Products are formed in 64 bits, so an int count of hours cannot overflow.
        return int64_t{count} * 1000;
    case '2':
        return int64_t{count} * 60000;
    case '3':
        return int64_t{count} * 3600000;
    default:
        return -1;
    }
}

Period PeriodOfSeconds(int64_t seconds)
{
    // Truncates to the largest unit below a day, so 90 seconds gives one minute. FindContract then
    // rejects it because 90000 ms matches no one-minute contract.
    if(seconds < 60) {
        return {static_cast<int>(seconds), '1'};
    }
    if(seconds < 3600) {
        return {static_cast<int>(seconds / 60), '2'};
    }
    if(seconds < 86400) {
        return {static_cast<int>(seconds / 3600), '3'};
    }
    return {0, 0};
}

std::vector<const trade_Contract*> SortByDuration(std::vector<const trade_Contract*> contracts)
{
    // An unknown unit gives -1 and so sorts before every real duration.
    std::stable_sort(
        contracts.begin(), contracts.end(), [](const trade_Contract* a, const trade_Contract* b) {
            return DurationMs(a->periodCount, a->periodUnit) < DurationMs(b->periodCount, b->periodUnit);
        });
    return contracts;
}

wxString JoinItems(const std::vector<wxString>& items)
{
    wxString joined;
    for(size_t i = 0; i < items.size(); ++i) {
        if(i > 0) {
            joined += ",";
        }
        wxString item = items[i];
        // Escaping the comma lets a reader that honours "\" escapes, as SplitEscaped does, split
        // the list back into its items.
        item.Replace(",", "\\,");
        joined += item;
    }
    return joined;
}

std::array<wxString, 7> TimeLists(const std::vector<const trade_Contract*>& sorted)
{
    std::array<std::vector<wxString>, 7> lists;
    for(const trade_Contract* contract : sorted) {
        lists[0].push_back(PeriodUnitText(contract->periodCount, contract->periodUnit));
        lists[1].push_back(wxString::Format(
            "%d", static_cast<int>(DurationMs(contract->periodCount, contract->periodUnit) / 1000)));
        lists[2].push_back(FormatPrice(contract->profitRate * 100.0, 4, true));
        lists[3].push_back(General(contract->minInvestAmount));
        lists[4].push_back(General(contract->maxInvestAmount));
        lists[5].push_back(General(contract->amountStep));
        lists[6].push_back(General(contract->chargeRate));
    }
    // The placeholders fill only the first six lists; the seventh stays empty.
    if(sorted.empty()) {
        const char* placeholders[] = {"Invalid", "60", "76", "100", "100", "100"};
        for(size_t i = 0; i < 6; ++i) {
            lists[i].push_back(placeholders[i]);
        }
    }
    std::array<wxString, 7> joined;
    for(size_t i = 0; i < joined.size(); ++i) {
        joined[i] = JoinItems(lists[i]);
    }
    return joined;
}

const trade_Contract* FindContract(const std::vector<const trade_Contract*>& symbolContracts, int64_t seconds)
{
    const Period period = PeriodOfSeconds(seconds);
    // Zero seconds, or a day or more, ends the search here. Negative seconds get past this test
    // but match no contract, because no contract has a negative duration.
    if(period.count == 0 || period.unit == 0) {
        return nullptr;
    }
    const int64_t ms = seconds * 1000;
    for(const trade_Contract* contract : symbolContracts) {
        // Returns the first match in the order of symbolContracts, so duplicate durations resolve
        // to the earlier contract.
        if(contract->contractState == '2' && DurationMs(contract->periodCount, contract->periodUnit) == ms) {
            return contract;
        }
    }
    return nullptr;
}

CheckedOrder CheckOrder(const Query& query, bool symbolKnown,
                        const std::vector<const trade_Contract*>& symbolContracts)
{
    auto value = [&](const char* key) {
        const auto found = query.find(key);
        return found == query.end() ? wxString() : found->second;
    };
    CheckedOrder order;
    if(!symbolKnown) {
        order.error = _("Symbol Invalid");
        return order;
    }
    int64_t seconds = 0;
    // Beyond 32 bits the period cannot be one the market knows.
    if(!ParseInteger(value("timelimit"), seconds) || seconds < std::numeric_limits<int32_t>::min() ||
       seconds > std::numeric_limits<int32_t>::max()) {
        // This 32-bit bound also keeps PeriodOfSeconds' cast to int within range.
        order.error = _("Invalid Period Time");
        return order;
    }
    order.contract = FindContract(symbolContracts, seconds);
    if(!order.contract) {
        order.error = _("Invalid Contract");
        return order;
    }
    // Any direction other than exactly "b", including a missing one, places a sell.
    order.side = value("direction") == "b" ? 'b' : 's';
    // The amount as the trader typed it (the page sends it percent-encoded),
    // by the rule of a typed number, then within the contract's terms.
    const TypedNumber::Reading typed =
        TypedNumber::Read(wxURI::Unescape(value("invest")), TypedNumber::Money(_("Amount")));
    if(!typed.Ok()) {
        order.error = typed.reason;
        return order;
    }
    const double amount = typed.value;
    // Both bounds are inclusive; the step is measured from the minimum, not from zero.
    if(amount < order.contract->minInvestAmount || amount > order.contract->maxInvestAmount ||
       !IsOnStep(amount, *order.contract)) {
        order.error = InvalidAmountText(*order.contract);
        return order;
    }
    order.amount = amount;
    return order;
}

wxString InvalidAmountText(const trade_Contract& contract)
{
    const wxString least = General(contract.minInvestAmount);
    const wxString most = General(contract.maxInvestAmount);
    if(!(contract.amountStep > 0.0)) {
        return wxString::Format(_("Invalid invest amount (%s~%s)"), least, most);
    }
    return wxString::Format(_("Invalid invest amount (%s~%s, step %s)"), least, most,
                            General(contract.amountStep));
}

sFFixSetOrder BuildRequest(int accountKey, int symbolId, const trade_Contract& contract, char side,
                           double amount, double price, const wxString& biMode)
{
    sFFixSetOrder request;
    // Zeroing first means every field not set below goes out as zero.
    std::memset(&request, 0, sizeof(request));
    request.accountKey = accountKey;
    request.side = side;
    request.price = price;
    request.quantity = amount;
    request.orderType = 'F';
    request.pointDiff = 20;
    request.symbolId = symbolId;
    request.contractKey = contract.contractId;
    // An empty mode falls back to "1"; only the first character of any longer mode is sent.
    const wxString mode = biMode.empty() ? wxString("1") : biMode;
    request.binaryMode = static_cast<char>(mode[0].GetValue());
    return request;
}

wxString ErrorText(const wxString& time, const wxString& message, int code)
{
    // For example, code 5 gives "[t]msg[5]", while a code that MessageLine calls its own adds
    // nothing after the message.
    const wxString codeText = MessageLine::IsOwnCode(code) ? wxString() : wxString::Format("[%d]", code);
    return wxString::Format("[%s]%s%s", time, message, codeText);
}

} // namespace MinTradeRules
