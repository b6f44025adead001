/*
 * Lists the trader's custom risk rules and checks them against every quote and account update
 * through m_evaluator. A timer lets the evaluator sound alarms. Rules are stored per login name in
 * the editor config. LoadColumnConfig saves the current list under the old login before reading,
 * and rules made while no login was known join the next login's list. Every change to the list is
 * saved at once. The popup menu edits or deletes the selected rule. The application's "riskCustom"
 * menu command adds a rule, but only when logged in. Each change re-finds the rule after its modal
 * dialog, since a refresh may have replaced the list meanwhile.
 */
#include "risk/RiskCustomPanel.h"

#include "common/IClientPlugin.h"
#include "common/LoginRequired.h"
#include "common/ModalMessageBox.h"
#include "connection/Client.h"
#include "db/NumberFormat.h"
#include "db/RecordStore.h"
#include "risk/AlarmSound.h"
#include "risk/RiskCustomPanelModel.h"
#include "risk/RiskParamsCustomConfig.h"
#include "risk/RiskParamsCustomDlg.h"

#include <pelmora/EditorConfig.h>
#include <pelmora/EventNotifier.h>
#include <pelmora/HostEvents.h>
#include <wx/app.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

namespace {

// Every column is read-only, auto-sized and centred; the first one, without a header, holds the
// row number.
std::vector<ListColumn> Columns()
{
    // Translated when the pane is made, so a catalogue loaded by then applies.
    const int automatic = wxCOL_WIDTH_AUTOSIZE;
    const int centre = wxALIGN_CENTER;
    return {
        {wxString(), RiskCustomPanelModel::eColRowNumber, wxDATAVIEW_CELL_INERT, automatic, centre},
        {_("RiskType"), RiskCustomPanelModel::eColType, wxDATAVIEW_CELL_INERT, automatic, centre},
        {_("RiskItem"), RiskCustomPanelModel::eColItem, wxDATAVIEW_CELL_INERT, automatic, centre},
        {_("RiskMaxValue"), RiskCustomPanelModel::eColMaxValue, wxDATAVIEW_CELL_INERT, automatic, centre},
        {_("RiskCondition"), RiskCustomPanelModel::eColCondition, wxDATAVIEW_CELL_INERT, automatic, centre},
        {_("RiskMeans"), RiskCustomPanelModel::eColMeans, wxDATAVIEW_CELL_INERT, automatic, centre},
        {_("RiskFlag"), RiskCustomPanelModel::eColFlag, wxDATAVIEW_CELL_INERT, automatic, centre},
    };
}

} // namespace

RiskCustomPanel::RiskCustomPanel(RecordStore* db, HostManager* mgr, wxWindow* parent)
    : ListPane(db, mgr, parent), m_timer(this),
      m_evaluator(
          [](const wxString& title, const wxString& text) {
              // Without the plugin object the evaluator's log lines are dropped.
              if(g_plugin) {
                  g_plugin->OutputLog(title, text);
              }
          },
          [this](size_t row) { GetModel()->RowChanged(static_cast<unsigned int>(row)); })
{
    CreateList(new RiskCustomPanelModel(db));
    AppendColumns(Columns());
    PlaceList();
    Bind(wxEVT_TIMER, &RiskCustomPanel::OnAlarmTimer, this, m_timer.GetId());
    // The timer is bound to this panel and stopped first in the destructor, so no alarm tick
    // reaches a half-destroyed panel.
    m_timer.Start(kAlarmIntervalMs);

    auto* menu = new wxMenu(wxEmptyString);
    menu->Append(kEditId, _("Edit"));
    menu->Append(kDeleteId, _("Delete"));
    GetList()->InitMenu(menu);
    GetList()->HookPopupMenu([this](wxDataViewEvent& event) { return OnPopupMenu(event); });
    Bind(wxEVT_MENU, &RiskCustomPanel::OnCustomRiskEditMenu, this, kEditId);
    Bind(wxEVT_MENU, &RiskCustomPanel::OnCustomRiskDeleteMenu, this, kDeleteId);

    // Registered only when both tables exist; the destructor tests the same condition before
    // unregistering.
    if(db && db->m_symbol_price_table && db->m_user_Account_table) {
        db->m_symbol_price_table->AddActionTrigger(this);
        db->m_user_Account_table->AddActionTrigger(this);
    }
    if(wxTheApp) {
        wxTheApp->Bind(wxEVT_MENU, &RiskCustomPanel::OnCustomRiskAddMenu, this, XRCID("riskCustom"));
        // Remembered so the destructor unbinds only what was bound here.
        m_appBound = true;
    }
    EventNotifier::Get()->Bind(wxEVT_CMD_REFRESH_VIEWS, &RiskCustomPanel::OnRefreshViews, this);
}

RiskCustomPanel::~RiskCustomPanel()
{
    m_timer.Stop();
    // Persists the rules under the current login before the panel goes.
    SaveColumnConfig();
    RecordStore* db = GetDatabase();
    if(db && db->m_symbol_price_table && db->m_user_Account_table) {
        db->m_symbol_price_table->RemoveActionTrigger(this);
        db->m_user_Account_table->RemoveActionTrigger(this);
    }
    EventNotifier::Get()->Unbind(wxEVT_CMD_REFRESH_VIEWS, &RiskCustomPanel::OnRefreshViews, this);
    if(m_appBound && wxTheApp) {
        wxTheApp->Unbind(wxEVT_MENU, &RiskCustomPanel::OnCustomRiskAddMenu, this, XRCID("riskCustom"));
    }
    // The hook captures `this`, so it is cleared before the list can outlive the panel.
    GetList()->HookPopupMenu(nullptr);
}

RiskCustomPanelModel* RiskCustomPanel::GetModel() const
{
    return static_cast<RiskCustomPanelModel*>(GetModelBase());
}

RiskParamsCustomConfig* RiskCustomPanel::GetConfig() const
{
    return static_cast<RiskParamsCustomConfig*>(GetColumnConfig());
}

void RiskCustomPanel::afterUpdate(const symbol_price& stored, CTransaction* transaction, void* reserved)
{
    wxUnusedVar(transaction);
    wxUnusedVar(reserved);
    wxASSERT_MSG(GetModel() != nullptr, "RiskCustomPanel::afterUpdate: m_pModel != 0");
    EvaluatePrice(stored);
}

void RiskCustomPanel::afterUpdate(const user_Account& stored, CTransaction* transaction, void* reserved)
{
    wxUnusedVar(stored);
    wxUnusedVar(transaction);
    wxUnusedVar(reserved);
    // Any account's change re-checks the rules against all accounts.
    EvaluateAccounts();
}

void RiskCustomPanel::EvaluatePrice(const symbol_price& price)
{
    const RiskObjectVec& rules = GetModel()->GetRiskObjVec();
    // GetSymbolProperty fills cachedSymbolProperty, which the next line reads; a quote without a
    // symbol property is skipped.
    if(rules.empty() || !price.GetSymbolProperty(GetDatabase())) {
        return;
    }
    m_evaluator.OnPrice(rules, price.cachedSymbolProperty->symbolName, price.lastPrice, price.digits);
}

void RiskCustomPanel::EvaluateAccounts()
{
    const RiskObjectVec& rules = GetModel()->GetRiskObjVec();
    RecordStore* db = GetDatabase();
    if(rules.empty() || !db) {
        return;
    }
    std::vector<const user_Account*> accounts;
    // The pointers point into the table and are only used during this call.
    for(const user_Account& account : db->m_user_Account_table->GetIndexByPrimary()) {
        accounts.push_back(&account);
    }
    m_evaluator.OnAccounts(rules, accounts);
}

void RiskCustomPanel::EvaluateAll()
{
    RecordStore* db = GetDatabase();
    if(!db || !db->m_symbol_price_table || !db->m_user_Account_table) {
        return;
    }
    // Runs every stored quote through the rules and then the accounts, so conditions that already
    // hold are found without waiting for a new quote.
    for(const symbol_price& price : db->m_symbol_price_table->GetIndexByPrimary()) {
        EvaluatePrice(price);
    }
    EvaluateAccounts();
}

void RiskCustomPanel::OnAlarmTimer(wxTimerEvent& event)
{
    wxUnusedVar(event);
    // Runs on every timer tick with the model's current rules.
    m_evaluator.OnAlarmTick(GetModel()->GetRiskObjVec(), AlarmSound::Get());
}

void RiskCustomPanel::OnRefreshViews(wxCommandEvent& event)
{
    // Skipped so other listeners still get the event; only events that carry client data reload
    // the rules.
    event.Skip();
    if(!event.GetClientData()) {
        return;
    }
    LoadColumnConfig();
    ApplyColumnConfig();
}

void RiskCustomPanel::LoadColumnConfig()
{
    // What the trader changed since the last load stays under its login.
    SaveColumnConfig();
    RiskCustomPanelModel* model = GetModel();
    // Rules added before the first login belong to no login yet.
    const RiskObjectVec unowned = m_loginName.empty() ? model->GetRiskObjVec() : RiskObjectVec();
    ReadColumnConfig(RiskParamsCustomConfig::kObjectName,
                     std::make_unique<RiskParamsCustomConfig>(GetList()));
    TellUnreadable(GetConfig()->GetUnreadablePlaces());
    const std::shared_ptr<Client> client = g_plugin ? g_plugin->GetClient() : nullptr;
    if(client && !client->GetLoginName().empty()) {
        if(client->GetLoginName() != m_loginName) {
            m_loginName = client->GetLoginName();
            RiskObjectVec rules = GetConfig()->GetRules(m_loginName);
            rules.insert(rules.end(), unowned.begin(), unowned.end());
            model->SetRiskObjVec(std::move(rules));
            if(!unowned.empty()) {
                SaveColumnConfig();
            }
        } else {
            // The same login again (a reconnection): its rules, just stored,
            // stay as they are, alarms included.
            model->Reset(static_cast<unsigned int>(model->GetRiskObjVec().size()));
        }
        // The conditions may hold already: no quote need come first.
        EvaluateAll();
    } else {
        // No login known: the list is kept and only repainted.
        model->Reset(static_cast<unsigned int>(model->GetRiskObjVec().size()));
    }
}

void RiskCustomPanel::TellUnreadable(const wxArrayString& places)
{
    // Once: the next save stores them under their kept names, which the next
    // read carries without a word.
    if(!places.empty() && g_plugin) {
        g_plugin->OutputLog(
            _("Risk rules"),
            wxString::Format(_("%zu stored entries could not be read; kept unchanged with \"%s\" "
                               "added to their names: %s in %s"),
                             places.size(), UnreadableEntries::kSuffix, wxJoin(places, ','),
                             EditorConfigST::Get()->GetFileName()));
    }
}

void RiskCustomPanel::SaveColumnConfig()
{
    RiskParamsCustomConfig* config = GetConfig();
    // Without a config or a login name nothing is written.
    if(!config || m_loginName.empty()) {
        return;
    }
    config->SetRules(m_loginName, GetModel()->GetRiskObjVec());
    EditorConfigST::Get()->SaveObject(RiskParamsCustomConfig::kObjectName, config);
}

void RiskCustomPanel::ForgetLogin()
{
    SaveColumnConfig();
    // Saves under the old login before forgetting it. The emptied list means the next login's load
    // brings no unowned rules.
    m_loginName.clear();
    GetModel()->SetRiskObjVec(RiskObjectVec());
}

int RiskCustomPanel::GetSelectedRow() const
{
    wxDataViewItemArray selection;
    // Exactly one valid selected item is needed; none or several give -1.
    if(GetList()->GetSelections(selection) != 1 || !selection[0].IsOk()) {
        return -1;
    }
    const unsigned int row = GetModel()->GetRow(selection[0]);
    // A row the model reports past the last rule is treated as no selection.
    if(row >= GetModel()->GetRiskObjVec().size()) {
        return -1;
    }
    return static_cast<int>(row);
}

bool RiskCustomPanel::OnPopupMenu(wxDataViewEvent& event)
{
    // Handled (no menu) unless the click names a row.
    return !event.GetItem().IsOk();
}

void RiskCustomPanel::OnCustomRiskAddMenu(wxCommandEvent& event)
{
    wxUnusedVar(event);
    // A rule belongs to its login: logged out it would go to the next user's.
    if(!LoginRequired::Check(this, GetDatabase())) {
        return;
    }
    RiskParamsCustomDlg dialog(this, GetDatabase(), _("RiskParamsCustomDlg"));
    dialog.ShowModal();
    // Only a saved dialog that produced a rule adds it; the list is then written under the login.
    if(dialog.IsSaved() && dialog.GetRiskObject()) {
        GetModel()->AddRiskObject(dialog.GetRiskObject());
        SaveColumnConfig();
    }
}

void RiskCustomPanel::OnCustomRiskEditMenu(wxCommandEvent& event)
{
    wxUnusedVar(event);
    const int row = GetSelectedRow();
    if(row < 0) {
        return;
    }
    // A copy of the list's pointer, looked up again by address after the dialog.
    const RiskObjectPtr rule = GetModel()->GetRiskObjVec()[static_cast<size_t>(row)];
    RiskParamsCustomDlg dialog(this, GetDatabase(), _("RiskParamsCustomDlg"));
    dialog.SetRiskObject(rule);
    dialog.ShowModal();
    // A refresh during the dialog may have replaced the list.
    const int now = GetModel()->FindRow(rule.get());
    if(now >= 0) {
        // The row is repainted whatever the answer; the config is written only when the dialog
        // saved.
        GetModel()->RowChanged(static_cast<unsigned int>(now));
        if(dialog.IsSaved()) {
            SaveColumnConfig();
        }
    }
}

void RiskCustomPanel::OnCustomRiskDeleteMenu(wxCommandEvent& event)
{
    wxUnusedVar(event);
    const int row = GetSelectedRow();
    if(row < 0) {
        return;
    }
    const RiskObjectPtr rule = GetModel()->GetRiskObjVec()[static_cast<size_t>(row)];
    // The question names the rule by its type text, its item when it has one, and its maximum with
    // two decimals.
    wxString named = RiskTypeToStr(rule->m_riskType);
    if(!rule->m_riskItem.empty()) {
        named += " " + rule->m_riskItem;
    }
    named += " " + FormatPrice(rule->m_riskMaxVal, 2, false);
    if(ModalMessageBox::Show(wxString::Format(_("Delete the risk rule [%s]?"), named), _("Delete"),
                             wxYES_NO | wxNO_DEFAULT | wxCENTRE, this) != wxYES) {
        return;
    }
    // A refresh during the question may have replaced the list.
    const int now = GetModel()->FindRow(rule.get());
    // The config is written only when the model actually removed the row.
    if(now >= 0 && GetModel()->RemoveRow(static_cast<unsigned int>(now))) {
        SaveColumnConfig();
    }
}
