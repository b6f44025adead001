// What the market's pushes and the records read again tell of the
// ledger's entries. A record settles an entry only when it is the entry's
// own (its answer, its limit row, a record that names it) or when it
// appeared after the entry was sent, is not older than the send, and no
// other known request explains it; one that only looks like it leaves the
// fate unknown.
#include "connection/OrderLedger.h"
#include "connection/RecordFromFix.h"
#include "db/DateTimeText.h"
#include "db/RecordStore.h"

#include <algorithm>
#include <cmath>
#include <tradeapi/FFixCodes.h>
#include <wx/intl.h>

namespace {

namespace OrderType = tradeapi::OrderType;
namespace CloseType = tradeapi::CloseType;

bool Same(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

bool Reaches(double done, double wanted)
{
    return done >= wanted - 1e-9;
}

template <class Record> bool SameShape(const OrderLedger::Entry& entry, const Record& record, double quantity)
{
    return record.accountKey == entry.accountKey && record.symbolId == entry.symbolId &&
           record.side == entry.side && Same(quantity, entry.quantity);
}

bool IsMarketOpen(char orderType)
{
    return orderType == OrderType::kMarketOpen || orderType == OrderType::kAggregateMarketOpen;
}

bool IsLimitFill(char orderType)
{
    return orderType == OrderType::kLimit || orderType == OrderType::kStop;
}

// What a delivery request asks the bill's delivery state to become.
bool DeliveryDone(const sFFixHoldBillDelivery& request, char before, char now)
{
    const bool applied = now == '2' || now == '3';
    return now != before && (request.apply == '1' ? applied : !applied);
}

wxString BillClosedBefore()
{
    return _("Not carried out: the bill was closed before it");
}

} // namespace

bool OrderLedger::IsNewFor(const Entry& entry, const wxString& code, const wxDateTime& time,
                           const std::set<wxString>& known) const
{
    return !known.count(code) && !m_claimed.count(code) && !IsOlder(time, entry);
}

void OrderLedger::OnTrade(const sFFixTrade& trade)
{
    const wxString code = NarrowText(trade.orderCode);
    if(IsLimitFill(trade.orderType)) {
        m_claimed.insert(code); // a limit's or a stop's own fill
        return;
    }
    if(!IsMarketOpen(trade.orderType)) {
        return;
    }
    // The fill gives its time of day only: on the day nearest the market's now.
    const wxDateTime marketNow = m_marketClock ? m_marketClock() : m_clock();
    const wxDateTime time = NearestServerTime(ParseCompactTime(NarrowText(trade.tradeTime)), marketNow);
    Attribute(Candidates(eOpenAtMarket,
                         [&](const Entry& entry) {
                             return SameShape(entry, trade, trade.quantity) &&
                                    IsNewFor(entry, code, time, entry.before.holds);
                         }),
              code);
}

void OrderLedger::OnLimitRow(const sFFixLimitOrder& row)
{
    const wxString code = NarrowText(row.orderCode);
    auto ofCode = [&](const Entry& entry) { return entry.code == code; };
    if(row.quantityOrder == 0.0) {
        for(Entry* cancel : Candidates(eCancel, ofCode)) {
            Settle(*cancel, eCarriedOut);
        }
        return;
    }
    if(IsLimitFinished(row)) {
        for(Entry* cancel : Candidates(eCancel, ofCode)) {
            Settle(*cancel, eNotCarriedOut, wxString(), _("Not cancelled: the order was filled"));
        }
        // The limit order that placed it filled: its fill is pushed with it.
        for(auto& [id, entry] : m_entries) {
            if(entry.what == eOpenLimit && entry.resultCode == code) {
                entry.recorded = row.quantityComplete;
            }
        }
        return;
    }
    for(Entry* modify : Candidates(eModify, ofCode)) {
        const auto& request = std::get<sFFixModifyOrder>(modify->request);
        if(Same(row.stopLoss, request.stopLoss) && Same(row.takeProfit, request.takeProfit)) {
            Settle(*modify, eCarriedOut);
        }
    }
    const wxDateTime time = LimitFromFix(row).openTime;
    Attribute(Candidates(eOpenLimit,
                         [&](const Entry& entry) {
                             return SameShape(entry, row, row.quantityOrder) &&
                                    Same(row.orderPrice, entry.price) &&
                                    IsNewFor(entry, code, time, entry.before.limits);
                         }),
              code);
}

void OrderLedger::OnCloseBill(const trade_CloseBill& bill)
{
    if(bill.closeType == CloseType::kDelivery) {
        for(Entry* delivery :
            Candidates(eDelivery, [&](const Entry& e) { return e.code == bill.orderCodeRe; })) {
            Settle(*delivery, eCarriedOut, bill.orderCode);
        }
        return;
    }
    // A stop, a forced close: the hold's push tells what it leaves.
    AttributeClose(bill);
}

void OrderLedger::AttributeClose(const trade_CloseBill& bill)
{
    if(bill.closeType != CloseType::kTraders || m_claimed.count(bill.orderCode)) {
        return;
    }
    // Who may have made it: a close of its bill, or a close of its side of the position.
    auto mayHaveMade = [&](const Entry& e) {
        const bool ofBill = e.what == eCloseBill && e.code == bill.orderCodeRe;
        const bool ofSide = e.what == eClosePosition && e.accountKey == bill.accountKey &&
                            e.symbolId == bill.symbolId && e.side == bill.side;
        const bool open = e.fate != eRefused && e.fate != eNotCarriedOut && !Reaches(e.recorded, e.quantity);
        return (ofBill || ofSide) && open && IsNewFor(e, bill.orderCode, bill.closeTime, e.before.closeBills);
    };
    std::vector<Entry*> named, sides;
    for(auto& [id, entry] : m_entries) {
        if(mayHaveMade(entry)) {
            (entry.what == eCloseBill ? named : sides).push_back(&entry);
        }
    }
    // One the market carried out must make its bills: the bill is that one's.
    for(const auto* list : {&named, &sides}) {
        for(Entry* entry : *list) {
            if(entry->fate == eCarriedOut) {
                TakeClose(*entry, bill);
                return;
            }
        }
    }
    if(named.size() + sides.size() == 1) {
        TakeClose(named.empty() ? *sides.front() : *named.front(), bill);
        return;
    }
    for(const auto* list : {&named, &sides}) {
        for(Entry* entry : *list) {
            MayBe(*entry);
        }
    }
}

void OrderLedger::TakeClose(Entry& entry, const trade_CloseBill& bill)
{
    m_claimed.insert(bill.orderCode);
    entry.recorded += bill.quantity;
    if(entry.IsSettled()) {
        if(Reaches(entry.recorded, entry.quantity)) {
            entry.before = Snapshot(); // it has made what it explains
        }
        return;
    }
    if(entry.what == eCloseBill) {
        Same(bill.quantity, entry.quantity) ? Settle(entry, eCarriedOut, bill.orderCode) : MayBe(entry);
    } else if(Reaches(entry.recorded, entry.quantity)) {
        Settle(entry, eCarriedOut, bill.orderCode);
    }
}

void OrderLedger::OnHoldRow(const sFFixHoldDetail& row)
{
    const wxString code = NarrowText(row.orderCode);
    auto ofCode = [&](const Entry& entry) { return entry.code == code; };
    if(row.quantity == 0.0) {
        // Gone without the close, stops or delivery it was asked for: the
        // market can no longer carry them out.
        for(What what : {eCloseBill, eModify, eDelivery}) {
            for(Entry* entry : Candidates(what, ofCode)) {
                Settle(*entry, eNotCarriedOut, wxString(), BillClosedBefore());
            }
        }
        return;
    }
    for(Entry* modify : Candidates(eModify, ofCode)) {
        const auto& request = std::get<sFFixModifyOrder>(modify->request);
        if(Same(row.stopLoss, request.stopLoss) && Same(row.takeProfit, request.takeProfit)) {
            Settle(*modify, eCarriedOut);
        }
    }
    for(Entry* delivery : Candidates(eDelivery, ofCode)) {
        if(DeliveryDone(std::get<sFFixHoldBillDelivery>(delivery->request), delivery->before.deliveryStatus,
                        row.deliveryStatus)) {
            Settle(*delivery, eCarriedOut);
        }
    }
}

void OrderLedger::OnBinaryOrder(const trade_BinaryOrder& order)
{
    Attribute(Candidates(eBinary,
                         [&](const Entry& entry) {
                             return SameShape(entry, order, order.orderAmount) &&
                                    IsNewFor(entry, order.orderCode, order.openTime,
                                             entry.before.binaryOrders);
                         }),
              order.orderCode);
}

void OrderLedger::OnMoney(int accountKey)
{
    for(auto& [id, entry] : m_entries) {
        if(entry.accountKey == accountKey) {
            entry.awaitingMoney = false; // its account now holds it
        }
    }
}

void OrderLedger::OnRecordsRead(bool linkBack)
{
    if(!m_store) {
        return;
    }
    // The closed bills pushed while the link was down, oldest first.
    std::vector<const trade_CloseBill*> bills;
    for(const trade_CloseBill& bill : m_store->m_trade_CloseBill_table->GetIndexByPrimary()) {
        bills.push_back(&bill);
    }
    std::stable_sort(bills.begin(), bills.end(), [](const trade_CloseBill* a, const trade_CloseBill* b) {
        if(a->closeTime.IsValid() != b->closeTime.IsValid()) {
            return !a->closeTime.IsValid();
        }
        return a->closeTime.IsValid() && a->closeTime.IsEarlierThan(b->closeTime);
    });
    for(const trade_CloseBill* bill : bills) {
        AttributeClose(*bill);
    }
    for(auto& [id, entry] : m_entries) {
        if(!entry.IsSettled()) {
            JudgeFromRecords(entry, linkBack);
        }
    }
    TellRecordsRead();
}

void OrderLedger::JudgeFromRecords(Entry& entry, bool linkBack)
{
    const Snapshot& before = entry.before;
    const auto& holds = m_store->m_trade_HoldBill_table->GetIndexByPrimary();
    const auto& limits = m_store->m_trade_Limit_table->GetIndexByPrimary();
    const auto& closeBills = m_store->m_trade_CloseBill_table->GetIndexByPrimary();
    // Lost with the link, and not in the records read since: not carried out.
    auto absent = [&] {
        if(linkBack && entry.linkLost) {
            Settle(entry, eNotCarriedOut);
        }
    };
    // The bills of its shape opened since it was sent (those nothing else claimed, or all).
    auto newHolds = [&](const Entry& shape, bool unclaimedOnly) {
        std::vector<wxString> codes;
        for(const trade_HoldBill& hold : holds) {
            const bool isNew = unclaimedOnly
                                   ? IsNewFor(entry, hold.orderCode, hold.openTime, before.holds)
                                   : !before.holds.count(hold.orderCode) && !IsOlder(hold.openTime, entry);
            if(isNew && SameShape(shape, hold, hold.quantity)) {
                codes.push_back(hold.orderCode);
            }
        }
        return codes;
    };
    // A bill opened and closed since it was sent, which it may have been.
    auto closedUnknownBill = [&](const Entry& shape) {
        return std::any_of(closeBills.begin(), closeBills.end(), [&](const trade_CloseBill& bill) {
            return !before.closeBills.count(bill.orderCode) && !before.holds.count(bill.orderCodeRe) &&
                   !m_claimed.count(bill.orderCodeRe) && !IsOlder(bill.openTime, entry) &&
                   bill.accountKey == shape.accountKey && bill.symbolId == shape.symbolId &&
                   bill.side != shape.side;
        });
    };
    // Another order that the same record would fit, whose fate is not known.
    auto otherUnknown = [&](std::initializer_list<What> kinds,
                            const std::function<bool(const Entry&)>& fits) {
        return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& item) {
            const Entry& other = item.second;
            return &other != &entry && !other.IsSettled() &&
                   std::find(kinds.begin(), kinds.end(), other.what) != kinds.end() && fits(other);
        });
    };
    auto sameShape = [&](const Entry& other) {
        return other.accountKey == entry.accountKey && other.symbolId == entry.symbolId &&
               other.side == entry.side && Same(other.quantity, entry.quantity);
    };

    switch(entry.what) {
    case eOpenAtMarket: {
        const std::vector<wxString> found = newHolds(entry, true);
        // A limit of the same shape, waiting when it was sent or placed
        // since, that is gone without its fill having been seen, may have
        // filled into the bill.
        auto gone = [&](const trade_Limit& limit) {
            return SameShape(entry, limit, limit.quantityOrder) && !limits.count(limit.orderCode);
        };
        const bool limitMayHaveFilled =
            std::any_of(before.accountLimits.begin(), before.accountLimits.end(), gone) ||
            std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& item) {
                const Entry& other = item.second;
                return other.what == eOpenLimit && other.fate == eCarriedOut && other.recorded == 0.0 &&
                       sameShape(other) && !limits.count(other.resultCode);
            });
        const bool explained = limitMayHaveFilled || otherUnknown({eOpenAtMarket, eOpenLimit}, sameShape);
        if(found.size() == 1 && !explained) {
            Settle(entry, eCarriedOut, found.front());
        } else if(!found.empty() || closedUnknownBill(entry)) {
            MayBe(entry);
        } else {
            absent();
        }
        return;
    }
    case eOpenLimit: {
        std::vector<wxString> found;
        for(const trade_Limit& limit : limits) {
            if(IsNewFor(entry, limit.orderCode, limit.openTime, before.limits) &&
               SameShape(entry, limit, limit.quantityOrder) && Same(limit.orderPrice, entry.price)) {
                found.push_back(limit.orderCode);
            }
        }
        if(found.size() == 1 && !otherUnknown({eOpenLimit}, sameShape)) {
            Settle(entry, eCarriedOut, found.front());
        } else if(!found.empty() || !newHolds(entry, false).empty() || closedUnknownBill(entry)) {
            MayBe(entry); // placed and filled since, or another's
        } else {
            absent();
        }
        return;
    }
    case eBinary: {
        std::vector<wxString> found;
        for(const trade_BinaryOrder& order : m_store->m_trade_BinaryOrder_table->GetContainer()) {
            if(IsNewFor(entry, order.orderCode, order.openTime, before.binaryOrders) &&
               SameShape(entry, order, order.orderAmount)) {
                found.push_back(order.orderCode);
            }
        }
        if(found.size() == 1 && !otherUnknown({eBinary}, sameShape)) {
            Settle(entry, eCarriedOut, found.front());
        } else if(!found.empty()) {
            MayBe(entry);
        } else {
            absent();
        }
        return;
    }
    case eCloseBill:
        // Its close bill, if it came, was attributed with the others above.
        if(entry.fate == eMaybeCarriedOut || entry.recorded > 0.0) {
            return;
        }
        if(!holds.count(entry.code)) {
            Settle(entry, eNotCarriedOut, wxString(), BillClosedBefore());
        } else {
            absent();
        }
        return;
    case eClosePosition:
        if(entry.recorded > 0.0) {
            MayBe(entry); // part of it closed
        } else if(entry.fate != eMaybeCarriedOut) {
            absent();
        }
        return;
    case eModify: {
        const auto& request = std::get<sFFixModifyOrder>(entry.request);
        const auto hold = holds.find(entry.code);
        const auto limit = limits.find(entry.code);
        if(hold == holds.end() && limit == limits.end()) {
            Settle(entry, eNotCarriedOut, wxString(), BillClosedBefore());
            return;
        }
        const double stopLoss = hold != holds.end() ? hold->stopLoss : limit->stopLoss;
        const double takeProfit = hold != holds.end() ? hold->takeProfit : limit->takeProfit;
        if(Same(stopLoss, request.stopLoss) && Same(takeProfit, request.takeProfit)) {
            Settle(entry, eCarriedOut);
        } else {
            absent();
        }
        return;
    }
    case eCancel: {
        if(limits.count(entry.code)) {
            absent();
            return;
        }
        // Gone: cancelled, or filled first if a bill of its shape came.
        Entry filled = entry;
        filled.quantity = before.cancelled.quantityOrder;
        if(!newHolds(filled, false).empty() || closedUnknownBill(filled)) {
            MayBe(entry);
        } else {
            Settle(entry, eCarriedOut);
        }
        return;
    }
    case eDelivery: {
        const auto& request = std::get<sFFixHoldBillDelivery>(entry.request);
        const auto hold = holds.find(entry.code);
        if(hold != holds.end()) {
            if(DeliveryDone(request, before.deliveryStatus, hold->deliveryStatus)) {
                Settle(entry, eCarriedOut);
            } else {
                absent();
            }
            return;
        }
        const bool delivered =
            std::any_of(closeBills.begin(), closeBills.end(), [&](const trade_CloseBill& bill) {
                return bill.orderCodeRe == entry.code && bill.closeType == CloseType::kDelivery;
            });
        delivered ? Settle(entry, eCarriedOut)
                  : Settle(entry, eNotCarriedOut, wxString(), BillClosedBefore());
        return;
    }
    }
}
