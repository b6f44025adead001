/*
 * Turns quotes and account snapshots into per-rule alarm flags. OnPrice checks price rules ('A')
 * for one symbol and OnAccounts checks account rules ('B' to 'D'). Both pass through SetAlarm,
 * which writes the translated flag into the rule, reports the row when the flag changes, and
 * writes one output line when the rule enters alarm with its window option on. The rule's own
 * m_bWindowShown limits that to one line per entry into alarm. OnAlarmTick reads only the flags
 * already set, so it sounds for whatever the last quote or account pass decided.
 */
#include "risk/RiskEvaluator.h"

#include "db/NumberFormat.h"
#include "db/user_Account.h"
#include "risk/AlarmSound.h"

#include <wx/intl.h>

// Either callback may be empty; SetAlarm checks each one before calling it.
RiskEvaluator::RiskEvaluator(OutputLog output, RowChanged rowChanged)
    : m_output(std::move(output)), m_rowChanged(std::move(rowChanged)), m_yesRisk(_("YesRisk")),
      m_noRisk(_("NoRisk"))
{}

void RiskEvaluator::OnPrice(const RiskObjectVec& rules, const wxString& symbolName, double price,
                            int digits) const
{
    for(size_t row = 0; row < rules.size(); ++row) {
        RiskObject& rule = *rules[row];
        // The item must equal the symbol name exactly. With a threshold of 100, a price of 100
        // raises the alarm and 99.99 clears it.
        if(rule.m_riskType == 'A' && rule.m_riskItem == symbolName) {
            SetAlarm(rule, row, price >= rule.m_riskMaxVal,
                     [&] { return PriceAlarmText(rule, price, digits); });
        }
    }
}

void RiskEvaluator::OnAccounts(const RiskObjectVec& rules,
                               const std::vector<const user_Account*>& accounts) const
{
    for(size_t row = 0; row < rules.size(); ++row) {
        RiskObject& rule = *rules[row];
        // Price rules and any other type are skipped here.
        if(rule.m_riskType < 'B' || rule.m_riskType > 'D') {
            continue;
        }
        const user_Account* meeting = nullptr;
        // Null entries are skipped, the first account meeting the rule is the one named, and an
        // empty list clears every account rule.
        for(const user_Account* account : accounts) {
            if(account && MeetsAccountRule(rule, *account)) {
                meeting = account;
                break;
            }
        }
        // *meeting is only dereferenced inside the lambda, which SetAlarm calls only when alarm is
        // true, so meeting is never null there.
        SetAlarm(rule, row, meeting != nullptr, [&] { return AccountAlarmText(rule, *meeting); });
    }
}

void RiskEvaluator::OnAlarmTick(const RiskObjectVec& rules, AlarmSound* sound) const
{
    if(!sound) {
        return;
    }
    for(const RiskObjectPtr& rule : rules) {
        // Play is called once per matching rule, so two rules in alarm with sound give two calls
        // per tick.
        if(rule->m_bSound && rule->m_riskFlag == m_yesRisk) {
            sound->Play();
        }
    }
}

bool RiskEvaluator::MeetsAccountRule(const RiskObject& rule, const user_Account& account)
{
    switch(rule.m_riskType) {
    case 'B':
        // Kind '1' rates grow with the risk, the others shrink.
        return account.riskKind == '1' ? account.riskRate >= rule.m_riskMaxVal
                                       : rule.m_riskMaxVal >= account.riskRate;
    case 'C':
        return account.marginUsed >= rule.m_riskMaxVal;
    case 'D':
        return account.profitDyn >= rule.m_riskMaxVal;
    default:
        return false;
    }
}

wxString RiskEvaluator::PriceAlarmText(const RiskObject& rule, double price, int digits)
{
    return wxString::Format(_("%s: price %s, alarm at %s"), rule.m_riskItem, FormatPrice(price, digits),
                            FormatPrice(rule.m_riskMaxVal, 2, false));
}

wxString RiskEvaluator::AccountAlarmText(const RiskObject& rule, const user_Account& account)
{
    wxString figure;
    switch(rule.m_riskType) {
    case 'B':
        // Risk rates get 4 decimals, while the threshold in the same line keeps 2.
        figure = wxString::Format(_("risk rate %s"), FormatPrice(account.riskRate, 4, true));
        break;
    case 'C':
        figure = wxString::Format(_("used margin %s"), FormatMoney(account.marginUsed));
        break;
    case 'D':
        figure = wxString::Format(_("floating profit %s"), FormatMoney(account.profitDyn));
        break;
    default:
        // An unknown type yields an empty line.
        return wxString();
    }
    return wxString::Format(_("%s: %s, alarm at %s"), account.marketName, figure,
                            FormatPrice(rule.m_riskMaxVal, 2, false));
}

void RiskEvaluator::SetAlarm(RiskObject& rule, size_t row, bool alarm,
                             const std::function<wxString()>& text) const
{
    // Binds to a member string, so the stored flag is always one of the two translated texts.
    const wxString& flag = alarm ? m_yesRisk : m_noRisk;
    // The row is reported only on a change, so repeated quotes in the same state stay silent.
    if(rule.m_riskFlag != flag) {
        rule.m_riskFlag = flag;
        if(!alarm) {
            rule.m_bWindowShown = false; // the next entry into alarm writes again
        }
        if(m_rowChanged) {
            m_rowChanged(row);
        }
    }
    // Once shown, further calls in alarm write nothing until the flag has returned to NoRisk. A
    // rule whose window option is switched on while already in alarm writes on its next
    // evaluation.
    if(alarm && rule.m_bWindow && !rule.m_bWindowShown) {
        rule.m_bWindowShown = true;
        if(m_output) {
            m_output(RiskTypeToStr(rule.m_riskType), text());
        }
    }
}
