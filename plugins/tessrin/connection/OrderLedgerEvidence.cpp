// What the market's pushes and the records read again tell of the
// ledger's entries. A record settles an entry only when no other known
// order explains it; one that only looks like it leaves the fate unknown.
#include "connection/OrderLedger.h"
#include "connection/RecordFromFix.h"
#include "db/RecordStore.h"

#include <algorithm>
#include <cmath>
#include <wx/intl.h>

namespace {

constexpr char kTradersClose = '3'; // a close the trader asked for ("MarketClose")
constexpr char kDeliveryClose = 'A';

bool Same(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

template <class Record> bool SameShape(const OrderLedger::Entry& entry, const Record& record, double quantity)
{
    return record.accountKey == entry.accountKey && record.symbolId == entry.symbolId &&
           record.side == entry.side && Same(quantity, entry.quantity);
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

void OrderLedger::OnTrade(const sFFixTrade& trade)
{
    const wxString code = NarrowText(trade.orderCode);
    if(trade.orderType == '3' || trade.orderType == '4') {
        m_claimed.insert(code); // a limit's or a stop's own fill
        return;
    }
    if((trade.orderType != '1' && trade.orderType != 'C') || m_claimed.count(code)) {
        return;
    }
    Attribute(Candidates(eOpenAtMarket,
                         [&](const Entry& entry) {
                             return SameShape(entry, trade, trade.quantity) &&
                                    !entry.before.holds.count(code);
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
        return;
    }
    for(Entry* modify : Candidates(eModify, ofCode)) {
        const auto& request = std::get<sFFixModifyOrder>(modify->request);
        if(Same(row.stopLoss, request.stopLoss) && Same(row.takeProfit, request.takeProfit)) {
            Settle(*modify, eCarriedOut);
        }
    }
    if(m_claimed.count(code)) {
        return;
    }
    Attribute(Candidates(eOpenLimit,
                         [&](const Entry& entry) {
                             return SameShape(entry, row, row.quantityOrder) &&
                                    Same(row.orderPrice, entry.price) && !entry.before.limits.count(code);
                         }),
              code);
}

void OrderLedger::OnCloseBill(const trade_CloseBill& bill)
{
    if(bill.closeType == kDeliveryClose) {
        for(Entry* delivery :
            Candidates(eDelivery, [&](const Entry& e) { return e.code == bill.orderCodeRe; })) {
            Settle(*delivery, eCarriedOut, bill.orderCode);
        }
        return;
    }
    if(bill.closeType != kTradersClose) {
        return; // a stop, a forced close: the hold's push tells what it leaves
    }
    auto closes = Candidates(eCloseBill, [&](const Entry& e) { return e.code == bill.orderCodeRe; });
    auto positions = Candidates(eClosePosition, [&](const Entry& e) {
        return e.accountKey == bill.accountKey && e.symbolId == bill.symbolId && e.side == bill.side;
    });
    if(closes.size() + positions.size() != 1) {
        for(auto* list : {&closes, &positions}) {
            for(Entry* entry : *list) {
                MayBe(*entry);
            }
        }
        return;
    }
    if(!closes.empty()) {
        Entry& close = *closes.front();
        Same(bill.quantity, close.quantity) ? Settle(close, eCarriedOut, bill.orderCode) : MayBe(close);
        return;
    }
    Entry& position = *positions.front();
    position.closedSoFar += bill.quantity;
    if(position.closedSoFar >= position.quantity - 1e-9) {
        Settle(position, eCarriedOut, bill.orderCode);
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
    if(m_claimed.count(order.orderCode)) {
        return;
    }
    Attribute(Candidates(eBinary,
                         [&](const Entry& entry) {
                             return SameShape(entry, order, order.orderAmount) &&
                                    !entry.before.binaryOrders.count(order.orderCode);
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
    for(auto& [id, entry] : m_entries) {
        if(!entry.IsSettled()) {
            JudgeFromRecords(entry, linkBack);
        }
    }
    const std::vector<Observer*> observers = m_observers;
    for(Observer* observer : observers) {
        if(std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) {
            observer->OnRecordsRead();
        }
    }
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
    auto newHolds = [&](const Entry& shape, bool unclaimedOnly) {
        std::vector<wxString> codes;
        for(const trade_HoldBill& hold : holds) {
            if(!before.holds.count(hold.orderCode) && (!unclaimedOnly || !m_claimed.count(hold.orderCode)) &&
               SameShape(shape, hold, hold.quantity)) {
                codes.push_back(hold.orderCode);
            }
        }
        return codes;
    };
    // A bill opened and closed since it was sent, which it may have been.
    auto closedUnknownBill = [&](const Entry& shape) {
        return std::any_of(closeBills.begin(), closeBills.end(), [&](const trade_CloseBill& bill) {
            return !before.closeBills.count(bill.orderCode) && !before.holds.count(bill.orderCodeRe) &&
                   !m_claimed.count(bill.orderCodeRe) && bill.accountKey == shape.accountKey &&
                   bill.symbolId == shape.symbolId && bill.side != shape.side;
        });
    };
    // Another order still unknown that the same record would fit.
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
    auto newTradersCloses = [&](const std::function<bool(const trade_CloseBill&)>& match) {
        std::vector<const trade_CloseBill*> found;
        for(const trade_CloseBill& bill : closeBills) {
            if(!before.closeBills.count(bill.orderCode) && bill.closeType == kTradersClose && match(bill)) {
                found.push_back(&bill);
            }
        }
        return found;
    };

    switch(entry.what) {
    case eOpenAtMarket: {
        const std::vector<wxString> found = newHolds(entry, true);
        // A limit waiting when it was sent, of the same shape and gone since, may have filled.
        const bool limitMayHaveFilled = std::any_of(
            before.accountLimits.begin(), before.accountLimits.end(), [&](const trade_Limit& limit) {
                return SameShape(entry, limit, limit.quantityOrder) && !limits.count(limit.orderCode);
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
            if(!before.limits.count(limit.orderCode) && !m_claimed.count(limit.orderCode) &&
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
            if(!before.binaryOrders.count(order.orderCode) && !m_claimed.count(order.orderCode) &&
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
    case eCloseBill: {
        const auto closes =
            newTradersCloses([&](const trade_CloseBill& bill) { return bill.orderCodeRe == entry.code; });
        const bool others =
            otherUnknown({eCloseBill}, [&](const Entry& e) { return e.code == entry.code; }) ||
            otherUnknown({eClosePosition}, [&](const Entry& e) {
                return e.accountKey == entry.accountKey && e.symbolId == entry.symbolId &&
                       e.side == entry.side;
            });
        if(!closes.empty()) {
            if(closes.size() == 1 && Same(closes.front()->quantity, entry.quantity) && !others) {
                Settle(entry, eCarriedOut, closes.front()->orderCode);
            } else {
                MayBe(entry);
            }
        } else if(!holds.count(entry.code)) {
            Settle(entry, eNotCarriedOut, wxString(), BillClosedBefore());
        } else {
            absent();
        }
        return;
    }
    case eClosePosition: {
        double closed = 0.0;
        for(const trade_CloseBill* bill : newTradersCloses([&](const trade_CloseBill& bill) {
                return bill.accountKey == entry.accountKey && bill.symbolId == entry.symbolId &&
                       bill.side == entry.side;
            })) {
            closed += bill->quantity;
        }
        const bool others = otherUnknown({eCloseBill, eClosePosition}, [&](const Entry& e) {
            return e.accountKey == entry.accountKey && e.symbolId == entry.symbolId && e.side == entry.side;
        });
        if(closed >= entry.quantity - 1e-9 && !others) {
            Settle(entry, eCarriedOut);
        } else if(closed > 0.0) {
            MayBe(entry);
        } else {
            absent();
        }
        return;
    }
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
                return bill.orderCodeRe == entry.code && bill.closeType == kDeliveryClose;
            });
        delivered ? Settle(entry, eCarriedOut)
                  : Settle(entry, eNotCarriedOut, wxString(), BillClosedBefore());
        return;
    }
    }
}
