/*
 * Watches the risk-notice and account tables as an action trigger. Every added or updated notice
 * goes through ShowRiskNotice, which formats it with FormatNotice. Each formatted message goes to
 * the output callback, and to the alert callback only when its kind differs from the last one kept
 * for that account. Removing an account erases its kept kind, so its next notice alerts again. The
 * destructor removes both triggers, so the database must outlive the manager.
 */
#include "panes/RiskNoticeMgr.h"

#include "db/CodeTexts.h"
#include "db/DateTimeText.h"
#include "db/NumberFormat.h"
#include "db/RecordStore.h"

#include <wx/debug.h>
#include <wx/intl.h>

RiskNoticeMgr::RiskNoticeMgr(RecordStore* db, Output output, Alert alert)
    : m_pDb(db), m_output(std::move(output)), m_alert(std::move(alert))
{
    // A null database fails the assert in debug builds; otherwise the manager registers nothing,
    // and the destructor checks the same pointer.
    wxASSERT_MSG_AT(m_pDb != nullptr, "", __FILE__, __LINE__, "RiskNoticeMgr::RiskNoticeMgr");
    if(m_pDb) {
        m_pDb->m_risk_notice_table->AddActionTrigger(this);
        m_pDb->m_user_Account_table->AddActionTrigger(this);
    }
}

RiskNoticeMgr::~RiskNoticeMgr()
{
    if(m_pDb) {
        m_pDb->m_risk_notice_table->RemoveActionTrigger(this);
        m_pDb->m_user_Account_table->RemoveActionTrigger(this);
    }
}

void RiskNoticeMgr::afterAdd(const risk_notice& stored, CTransaction*, void*)
{
    ShowRiskNotice(stored);
}

void RiskNoticeMgr::afterUpdate(const risk_notice& stored, CTransaction*, void*)
{
    ShowRiskNotice(stored);
}

bool RiskNoticeMgr::beforeRemove(const user_Account& stored, CTransaction*, void*)
{
    m_alerted.erase(stored.accountKey);
    return true;
}

void RiskNoticeMgr::ShowRiskNotice(const risk_notice& notice)
{
    wxString title;
    wxString text;
    // An unformattable notice reaches neither callback and leaves the kept kind as it was.
    if(!FormatNotice(m_pDb, notice, title, text)) {
        return;
    }
    if(m_output) {
        m_output(title, text);
    }
    // operator[] inserts 0 for an account's first notice, which differs from every kind that
    // formats. For kinds '2', '2', '3', the output gets all three and the alert gets the first and
    // the third.
    char& last = m_alerted[notice.accountKey];
    if(m_alert && last != notice.noticeKind) {
        m_alert(notice.accountKey, title, text);
    }
    // The kind is kept even when no alert callback is set.
    last = notice.noticeKind;
}

bool RiskNoticeMgr::FormatNotice(RecordStore* db, const risk_notice& notice, wxString& title, wxString& text)
{
    const wxString risk = wxString::Format("%s (%s)", RiskRateText(notice.riskKind, notice.riskRate),
                                           AccountKindText(notice.riskKind));
    const auto& accounts = db->m_user_Account_table->GetIndexByPrimary();
    const auto account = accounts.find(notice.accountKey);
    // GetLoginInfo fills cachedLoginInfo, which the kind '3' text reads.
    if(account == accounts.end() || !account->GetLoginInfo(db)) {
        return false;
    }
    // Notices whose isNew flag is clear produce nothing.
    if(!notice.isNew) {
        return false;
    }
    const wxString market = wxString::Format("[%s]", account->marketName);
    // Only kinds '2' and '3' give a message; each title ends with the account's market name in
    // brackets.
    switch(notice.noticeKind) {
    case '2':
        title = _("notice of append deposit:") + market;
        text = wxString::Format(_("honorable client:your account risk-level is %s,please add deposit or "
                                  "reduce some orders,in order "
                                  "to make up usable cash. System will force to transfer the possession of "
                                  "your owned orders if your "
                                  "account's risk-level keep increasing.please draw your attention to it!"),
                                risk);
        return true;
    case '3':
        title = _("notice of force transfe:") + market;
        text =
            wxString::Format(_("honorable client:your account %s at %s risk-level run up to %s so system has "
                               "already forced transfering your owned orders.please be aware of it!"),
                             account->cachedLoginInfo->loginAccount, FormatDateTime(notice.noticeTime), risk);
        return true;
    default:
        return false;
    }
}
