/*
 * A settings dialog that fills a property grid, colour pickers and check boxes from
 * SystemSettingValues::Load, and on OK reads them back and stores them. OnInitDialog loads
 * m_values, so it must run before GetValues or the preview. The colour pickers and solid check
 * boxes change only m_values, and each change rebuilds the preview chart. The grid's choices are
 * read only in GetValues. OK refuses a lock time the editor rejects, then stores everything and
 * ends the dialog, modal or modeless.
 */
#include "charts/SystemSetting.h"

#include "common/IClientPlugin.h"
#include "common/ModalMessageBox.h"
#include "db/RecordStore.h"
#include "layouts/TypedWholeProperty.h"

#include <algorithm>
#include <wx/intl.h>
#include <wx/propgrid/advprops.h>

namespace {
// Choice 0 takes the first label and choice 1 the second; ChoiceOf and SetChoice rely on these
// indices.
void SetChoices(wxPGProperty* property, const wxString& first, const wxString& second)
{
    wxPGChoices choices;
    choices.Add(first, 0);
    choices.Add(second, 1);
    property->SetChoices(choices);
}

// Any selection other than 1, including none at all, reads as 0.
int ChoiceOf(const wxPGProperty* property)
{
    return property->GetChoiceSelection() == 1 ? 1 : 0;
}

// The stored integer is used directly as the choice index, so 0 selects the first label and 1 the
// second.
void SetChoice(wxPGProperty* property, int choice)
{
    property->SetChoiceSelection(choice);
}
} // namespace

// Without a store given, the plug-in's database is used; when neither exists m_db stays null and
// HasBinaryOptionSymbol reports false.
SystemSetting::SystemSetting(wxWindow* parent, RecordStore* db)
    : SystemSettingBase(parent), m_db(db ? db : (g_plugin ? g_plugin->GetDatabase() : nullptr))
{
    // The ten yes/no properties read back as 0 for "False" and 1 for "True".
    SetChoices(m_pgPropHoldDetailClose, _("NewO"), _("CloseO"));
    for(wxPGProperty* property :
        {m_pgPropShowMultiOrderDialog, m_pgPropNoticeStartShow, m_pgPropShowQuickOrder,
         m_pgPropOrderPreConfirm, m_pgPropInOutUrlInBrowser, m_pgPropNotifyMarketOrder,
         m_pgPropNotifyLimitOrder, m_pgPropNotifyCloseOrder, m_pgPropNotifyInOutMoney,
         m_pgPropNotifyMinOrderTrade}) {
        SetChoices(property, _("False"), _("True"));
    }
    // The seconds of the lock time must fit 32 bits; a negative time would
    // lock after every idle minute.
    m_pgPropLockScreenInterval->SetRange(0, SystemSettingValues::kMaxLockMinutes);
}

SystemSetting::~SystemSetting() = default;

// Maps a notify index to its property. Index 0 to 3 pick the first four; any other index falls to
// the min-order-trade property.
wxPGProperty* SystemSetting::NotifyProperty(int type) const
{
    switch(type) {
    case 0:
        return m_pgPropNotifyMarketOrder;
    case 1:
        return m_pgPropNotifyLimitOrder;
    case 2:
        return m_pgPropNotifyCloseOrder;
    case 3:
        return m_pgPropNotifyInOutMoney;
    default:
        return m_pgPropNotifyMinOrderTrade;
    }
}

void SystemSetting::OnInitDialog(wxInitDialogEvent& event)
{
    // Reloaded each time the dialog is initialised, so edits from a cancelled showing do not carry
    // over.
    m_values = SystemSettingValues::Load();
    m_pgPropLockScreenInterval->SetValue(static_cast<long>(m_values.lockMinutes));
    SetChoice(m_pgPropOrderPreConfirm, m_values.orderPreConfirm);
    SetChoice(m_pgPropShowQuickOrder, m_values.showQuickOrder);
    SetChoice(m_pgPropNoticeStartShow, m_values.noticeStartShow);
    SetChoice(m_pgPropShowMultiOrderDialog, m_values.showMultiOrderDialog);
    SetChoice(m_pgPropInOutUrlInBrowser, m_values.inOutUrlInBrowser);
    SetChoice(m_pgPropHoldDetailClose, m_values.holdDetailClose);
    // Bounded by notify's size, so NotifyProperty's default case serves index 4 and any index
    // after it.
    for(int type = 0; type < static_cast<int>(m_values.notify.size()); ++type) {
        SetChoice(NotifyProperty(type), m_values.notify[type]);
    }

    const ChartViewPanelGlobalConfig& chart = m_values.chart;
    m_pickerBackground->SetColour(chart.GetBackgroundColour());
    m_pickerForeground->SetColour(chart.GetForegroundColour());
    m_pickerBarUp->SetColour(chart.GetBarUpColour());
    m_pickerBarDown->SetColour(chart.GetBarDownColour());
    m_pickerBullCandle->SetColour(chart.GetCandUpColour());
    m_pickerBearCandle->SetColour(chart.GetCandDownColour());
    m_checkBoxBullSolid->SetValue(m_values.bullSolid);
    m_checkBoxBearSolid->SetValue(m_values.bearSolid);
    DrawPreview();

    // The min-order-trade row shows only when some symbol has market type '4'.
    m_pgPropNotifyMinOrderTrade->Hide(!HasBinaryOptionSymbol());
    // Lets the base dialog's own initialisation run as well.
    event.Skip();
}

// A linear scan over every symbol that stops at the first of market type '4'.
bool SystemSetting::HasBinaryOptionSymbol() const
{
    if(!m_db || !m_db->m_symbol_Info_table) {
        return false;
    }
    for(const symbol_Info& symbol : m_db->m_symbol_Info_table->GetIndexByPrimary()) {
        if(symbol.marketType == '4') {
            return true;
        }
    }
    return false;
}

SystemSettingValues SystemSetting::GetValues() const
{
    // Starting from m_values keeps the colours and solid flags set through the pickers; the grid
    // values are read over it.
    SystemSettingValues values = m_values;
    values.lockMinutes = m_pgPropLockScreenInterval->GetValue().GetLong();
    values.orderPreConfirm = ChoiceOf(m_pgPropOrderPreConfirm);
    values.showQuickOrder = ChoiceOf(m_pgPropShowQuickOrder);
    values.noticeStartShow = ChoiceOf(m_pgPropNoticeStartShow);
    values.showMultiOrderDialog = ChoiceOf(m_pgPropShowMultiOrderDialog);
    values.inOutUrlInBrowser = ChoiceOf(m_pgPropInOutUrlInBrowser);
    values.holdDetailClose = ChoiceOf(m_pgPropHoldDetailClose);
    for(int type = 0; type < static_cast<int>(values.notify.size()); ++type) {
        values.notify[type] = ChoiceOf(NotifyProperty(type));
    }
    return values;
}

void SystemSetting::DrawPreview()
{
    // Before the first layout the viewer may have no size yet.
    const wxSize size = m_chartViewer->GetSize();
    // A viewer of 0 by 0 gets a chart as wide as the left and right margins plus 1, so the plot
    // keeps at least one pixel.
    const int width = std::max(size.x, SettingsPreview::kLeftMargin + SettingsPreview::kRightMargin + 1);
    const int height = std::max(size.y, SettingsPreview::kTopMargin + SettingsPreview::kBottomMargin + 1);
    std::unique_ptr<FinanceChart> chart =
        m_preview.Build(m_values.chart, m_values.bullSolid, m_values.bearSolid, width, height);
    // The viewer never holds a freed chart, even for a moment.
    chartlib::BaseChart* previous = m_chartViewer->getChart();
    m_chartViewer->setChart(chart.release());
    // Clears the hot spots of the previous chart.
    m_chartViewer->setImageMap(std::string());
    delete previous;
    ++m_previewCount;
}

void SystemSetting::OnBackgroundColour(wxColourPickerEvent& event)
{
    // Like the other picker handlers, this only edits m_values and redraws; nothing is saved until
    // OK.
    m_values.chart.SetBackgroundColour(event.GetColour());
    DrawPreview();
}

void SystemSetting::OnForegroundColour(wxColourPickerEvent& event)
{
    m_values.chart.SetForegroundColour(event.GetColour());
    DrawPreview();
}

void SystemSetting::OnBarUpColour(wxColourPickerEvent& event)
{
    m_values.chart.SetBarUpColour(event.GetColour());
    DrawPreview();
}

void SystemSetting::OnBarDownColour(wxColourPickerEvent& event)
{
    m_values.chart.SetBarDownColour(event.GetColour());
    DrawPreview();
}

void SystemSetting::OnBullCandleColour(wxColourPickerEvent& event)
{
    m_values.chart.SetCandUpColour(event.GetColour());
    DrawPreview();
}

void SystemSetting::OnBearCandleColour(wxColourPickerEvent& event)
{
    m_values.chart.SetCandDownColour(event.GetColour());
    DrawPreview();
}

void SystemSetting::OnBullSolid(wxCommandEvent& event)
{
    m_values.bullSolid = event.IsChecked();
    DrawPreview();
}

void SystemSetting::OnBearSolid(wxCommandEvent& event)
{
    m_values.bearSolid = event.IsChecked();
    DrawPreview();
}

void SystemSetting::OnOK(wxCommandEvent& event)
{
    wxUnusedVar(event);
    // The lock time as the field shows it, typed and not yet taken too: one
    // the rule refuses keeps the dialog open, saying why.
    const TypedNumber::Reading lock = m_pgPropLockScreenInterval->ReadEditor();
    if(!lock.Ok()) {
        ModalMessageBox::Show(lock.reason, _("systemSetting"), wxOK | wxICON_WARNING | wxCENTRE, this);
        return;
    }
    SystemSettingValues values = GetValues();
    // Overrides the committed value GetValues read.
    values.lockMinutes = static_cast<long>(lock.value);
    values.Store();
    Finish(wxID_OK);
}

void SystemSetting::OnCancel(wxCommandEvent& event)
{
    wxUnusedVar(event);
    Finish(wxID_CANCEL);
}

// A modeless dialog records its result and is hidden, not destroyed.
void SystemSetting::Finish(int result)
{
    if(IsModal()) {
        EndModal(result);
    } else {
        SetReturnCode(result);
        Hide();
    }
}
