#pragma once

#include "common/LoginLedgerFollower.h"
#include "connection/OrderLedger.h"

#include <functional>
#include <wx/panel.h>

class wxButton;
class wxCommandEvent;
class wxStaticText;

// Above the Trade page's list: the login's orders still on their way or of
// unknown fate, whichever window sent them, each with its symbol, side,
// quantity and time sent; "Check now" reads the trade records again and the
// ledger settles what they show. Hidden while there are none. It follows
// the ledger of the current login, each new login's from its start (no
// connection report needs to come first). GUI thread only.
class OrdersInFlightBar : public wxPanel, public OrderLedger::Observer
{
public:
    // Reads the records again; false when it cannot now.
    using RecordCheck = std::function<bool()>;

    explicit OrdersInFlightBar(wxWindow* parent);
    ~OrdersInFlightBar() override;

    // Tests: the ledger followed and what "Check now" does.
    void SetLedger(OrderLedger* ledger);
    void SetRecordCheck(RecordCheck check) { m_check = std::move(check); }

    wxString GetText() const;
    bool IsCheckShown() const;
    // "Check now", as a click.
    void CheckNow();

    void OnEntryChanged(const OrderLedger::Entry& entry) override;
    void OnRecordsRead() override;
    void OnLedgerGone() override;

private:
    void Rebuild();
    void OnConnectionState(wxCommandEvent& event);
    void OnCheckButton(wxCommandEvent& event);

    wxStaticText* m_text;
    wxButton* m_checkButton;
    RecordCheck m_check;
    bool m_checking = false;
    wxString m_checked; // when the last check ended
    LoginLedgerFollower<OrderLedger> m_login;
};
