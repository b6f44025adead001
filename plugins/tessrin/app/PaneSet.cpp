/*
 * Builds, places and tears down the plug-in's panes across the host's output notebook, its
 * workspace notebook and its docking manager. The plug-in calls StartShared, then CreatePanes to
 * build each pane and add the output pages, then DockPanes to dock the quick-order panel; the Add
 * calls bring in later pages as markets arrive, and RemovePanes and ReleaseShared undo it all at
 * the end. The pane pointers are the state every method shares. Any of them may be null, because a
 * missing notebook, a missing frame or a setting leaves that pane unbuilt, so each method checks
 * before use. RemovePanes clears each pointer as its page goes, and SetLoggedIn and
 * ShowNoticeTarget act only on the panes that exist.
 */
#include "app/PaneSet.h"

#include "common/TessrinConfig.h"
#include "frame/NoticeClick.h"
#include "frame/RemoveNotebookPage.h"
#include "frame/TessrinPlugin.h"
#include "funds/StoreOrderPane.h"
#include "history/HistoryNoticeMgr.h"
#include "history/HistoryPane.h"
#include "history/NoticeMessagePane.h"
#include "orders/MinTradeOrderPane.h"
#include "panes/CloseBillPane.h"
#include "panes/DeliveryOrderPane.h"
#include "panes/HoldDetailPane.h"
#include "panes/InOutMoneyPane.h"
#include "panes/LimitOrderPane.h"
#include "panes/PositionPane.h"
#include "panes/SymbolPane.h"
#include "panes/TranscationPanel.h"
#include "panes/UserAccountPane.h"
#include "risk/AlarmSound.h"
#include "risk/RiskCustomPanel.h"

#include <memory>
#include <pelmora/HostManager.h>
#include <pelmora/Notebook.h>
#include <pelmora/pmStandardPaths.h>
#include <platform/SystemSoundPlayer.h>
#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/intl.h>

namespace {
// Brings the pane's page of the output notebook forward, without a page
// event; false when the pane has no page there.
bool SelectOutputPage(HostManager* manager, wxWindow* pane)
{
    // A null manager, a null pane and a pane that is not a page of the output notebook all give
    // wxNOT_FOUND, so callers may pass panes that were never built.
    Notebook* output = manager ? manager->GetOutputBook() : nullptr;
    const int index = output && pane ? output->GetPageIndex(pane) : wxNOT_FOUND;
    if(index == wxNOT_FOUND) {
        return false;
    }
    output->SetSelection(static_cast<size_t>(index), false);
    return true;
}
} // namespace

PaneSet::PaneSet(TessrinPlugin& plugin) : m_plugin(plugin) {}

void PaneSet::StartShared()
{
    // The alarm sound is one shared object, built here from a system sound player given the host's
    // binary folder; ReleaseShared releases it again.
    AlarmSound::Create(std::make_unique<SystemSoundPlayer>(pmStandardPaths::Get().GetBinFolder()));
}

void PaneSet::CreatePanes()
{
    HostManager* mgr = m_plugin.GetManager();
    // Either notebook may be missing; the panes meant for it then stay null, and each later method
    // skips them.
    Notebook* output = mgr ? mgr->GetOutputBook() : nullptr;
    Notebook* workspace = mgr ? mgr->GetWorkspaceBook() : nullptr;
    const bool hideStoreOrderPane = TessrinConfig(m_plugin.GetConfig()).IsHideStoreOrderPane();
    // Each pane is built here, before the tool bar: output panes as pages of
    // `output`, the quote boards for `workspace` (a page once their market
    // arrives), the store-order pane only unless hidden.
    RecordStore* db = m_plugin.GetDatabase();
    // The quick-order panel is a child of the main frame, not a notebook page, and it is built
    // before the quote boards because each board is handed it; without a frame they get null.
    wxFrame* frame = mgr ? mgr->GetMainFrame() : nullptr;
    if(frame) {
        m_transcationPanel = new TranscationPanel(db, mgr, frame);
    }
    if(output) {
        m_userAccountPane = new UserAccountPane(db, output);
        m_holdDetailPane = new HoldDetailPane(db, mgr, output);
        m_positionPane = new PositionPane(db, mgr, output);
        m_closeBillPane = new CloseBillPane(db, mgr, output);
        m_limitOrderPane = new LimitOrderPane(db, mgr, output);
        m_inOutMoneyPane = new InOutMoneyPane(db, mgr, output);
        m_historyPane = new HistoryPane(db, mgr, output);
        m_noticeMessagePane = new NoticeMessagePane(db, mgr, output);
        // When hidden, the store-order pointer stays null, which is how the page loop below and
        // RemovePanes know to skip it.
        if(!hideStoreOrderPane) {
            m_storeOrderPane = new StoreOrderPane(db, mgr, output);
        }
        m_riskCustomPanel = new RiskCustomPanel(db, mgr, output);
        m_deliveryOrderPane = new DeliveryOrderPane(db, mgr, output);
    }
    if(workspace) {
        // The three boards differ only in the market type passed last; 0 builds the board that
        // lists every type.
        m_binaryOptionSymbolPane = new SymbolPane(db, m_transcationPanel, mgr, workspace, '4');
        m_otcSymbolPane = new SymbolPane(db, m_transcationPanel, mgr, workspace, '1');
        // Every market type: the one board that reaches the '2' and '3' symbols.
        m_allSymbolPane = new SymbolPane(db, m_transcationPanel, mgr, workspace, 0);
        // Hidden until their market's first symbol makes them a page.
        m_binaryOptionSymbolPane->Hide();
        m_otcSymbolPane->Hide();
        m_allSymbolPane->Hide();
    }
    if(output) {
        // The output pages, in their order:
        output->AddPage(m_userAccountPane, _("Account"), false, wxNullBitmap);
        // The construction order above is not the page order: the delivery pane is built last but
        // becomes the fifth page.
        output->AddPage(m_holdDetailPane, _("Trade"), false, wxNullBitmap);
        output->AddPage(m_positionPane, _("Position"), false, wxNullBitmap);
        output->AddPage(m_closeBillPane, _("Close"), false, wxNullBitmap);
        output->AddPage(m_deliveryOrderPane, _("Delivery"), false, wxNullBitmap);
        output->AddPage(m_limitOrderPane, _("Limit "), false, wxNullBitmap);
        output->AddPage(m_inOutMoneyPane, _("Money "), false, wxNullBitmap);
        output->AddPage(m_historyPane, _("History "), false, wxNullBitmap);
        output->AddPage(m_noticeMessagePane, _("Notice "), false, wxNullBitmap);
        if(m_storeOrderPane) {
            output->AddPage(m_storeOrderPane, _("Store "), false, wxNullBitmap);
        }
        // Risk is the last page at start-up; AddBinaryOptionPages later appends the binary-option
        // page after it.
        output->AddPage(m_riskCustomPanel, _("RiskCustom"), false, wxNullBitmap);
    }
}

void PaneSet::DockPanes()
{
    HostManager* mgr = m_plugin.GetManager();
    wxAuiManager* aui = mgr ? mgr->GetAuiManager() : nullptr;
    // Nothing is docked without the docking manager, or without the panel, which is absent when
    // CreatePanes found no main frame.
    if(aui && m_transcationPanel) {
        // Best and maximum size are both 380 by 257, and with Fixed the panel keeps that size; not
        // floatable or movable, it stays at layer 2, position 1 of the left dock.
        aui->AddPane(m_transcationPanel, wxAuiPaneInfo()
                                             .Name(TranscationPanel::kPaneName)
                                             .Caption(_("QuickOrderPanel"))
                                             .BestSize(380, 257)
                                             .MaxSize(380, 257)
                                             .Left()
                                             .Layer(2)
                                             .Position(1)
                                             .Floatable(false)
                                             .Movable(false)
                                             .Fixed());
        // The docking manager applies the new pane to the frame's layout only when Update runs.
        aui->Update();
    }
}

void PaneSet::AddBinaryOptionPages()
{
    HostManager* mgr = m_plugin.GetManager();
    Notebook* output = mgr ? mgr->GetOutputBook() : nullptr;
    RecordStore* db = m_plugin.GetDatabase();
    // The null check on the pane makes repeated calls add the page only once; without an output
    // notebook or record store nothing is built.
    if(m_minTradeOrderPane || !output || !db) {
        return;
    }
    m_minTradeOrderPane = new MinTradeOrderPane(db, mgr, output);
    output->AddPage(m_minTradeOrderPane, _("BinaryOp "), false, wxNullBitmap);
}

void PaneSet::AddBinaryOptionSymbolPage()
{
    // AddSymbolPage appends the board only when it is not a page yet, so repeated calls are
    // harmless.
    AddSymbolPage(m_binaryOptionSymbolPane, _("BinaryOp"));
}

void PaneSet::AddOtcSymbolPage()
{
    HostManager* mgr = m_plugin.GetManager();
    Notebook* workspace = mgr ? mgr->GetWorkspaceBook() : nullptr;
    // The index is wxNOT_FOUND when there is no workspace, no "All" board, or that board is not a
    // page yet.
    const int all = workspace && m_allSymbolPane ? workspace->GetPageIndex(m_allSymbolPane) : wxNOT_FOUND;
    // Example: "All" arrived first and is page 0; inserting "OTC" at 0 moves "All" to page 1. In
    // every other case AddSymbolPage appends "OTC", or does nothing if it is already a page.
    if(all != wxNOT_FOUND && m_otcSymbolPane && workspace->GetPageIndex(m_otcSymbolPane) == wxNOT_FOUND) {
        // "All" stays after "OTC", whichever market arrived first.
        workspace->InsertPage(static_cast<size_t>(all), m_otcSymbolPane, _("OTC"), false, wxNullBitmap);
        return;
    }
    AddSymbolPage(m_otcSymbolPane, _("OTC"));
}

void PaneSet::AddAllSymbolPage()
{
    HostManager* mgr = m_plugin.GetManager();
    Notebook* workspace = mgr ? mgr->GetWorkspaceBook() : nullptr;
    // A board that is already a page returns here, so a second call changes nothing.
    if(!workspace || !m_allSymbolPane || workspace->GetPageIndex(m_allSymbolPane) != wxNOT_FOUND) {
        return;
    }
    const int otc = m_otcSymbolPane ? workspace->GetPageIndex(m_otcSymbolPane) : wxNOT_FOUND;
    if(otc == wxNOT_FOUND) {
        workspace->AddPage(m_allSymbolPane, _("All"), false, wxNullBitmap);
    } else {
        // Example: with "OTC" at page 2, "All" goes in at page 3, right after it.
        workspace->InsertPage(static_cast<size_t>(otc) + 1, m_allSymbolPane, _("All"), false, wxNullBitmap);
    }
}

void PaneSet::AddBinaryOptionHistoryPage()
{
    // The history pane is null when no output notebook existed at CreatePanes.
    if(m_historyPane) {
        m_historyPane->AddBinaryOptionPage();
    }
}

void PaneSet::AddSymbolPage(SymbolPane* board, const wxString& label)
{
    HostManager* mgr = m_plugin.GetManager();
    Notebook* workspace = mgr ? mgr->GetWorkspaceBook() : nullptr;
    if(workspace && board && workspace->GetPageIndex(board) == wxNOT_FOUND) {
        workspace->AddPage(board, label, false, wxNullBitmap);
    }
}

bool PaneSet::BoardInFrontTakesOrders() const
{
    // Any other page in front leaves the tool bar's orders to the OTC board.
    HostManager* mgr = m_plugin.GetManager();
    Notebook* workspace = mgr ? mgr->GetWorkspaceBook() : nullptr;
    // False only when the binary-option board exists and is the workspace's current page; no
    // workspace or no such board also counts as true.
    return !workspace || !m_binaryOptionSymbolPane || workspace->GetCurrentPage() != m_binaryOptionSymbolPane;
}

void PaneSet::SetLoggedIn(bool loggedIn)
{
    // Any of the three boards may be null when the workspace was missing at CreatePanes.
    for(SymbolPane* board : {m_binaryOptionSymbolPane, m_otcSymbolPane, m_allSymbolPane}) {
        if(board) {
            board->SetQuotesLive(loggedIn);
        }
    }
    if(m_transcationPanel) {
        m_transcationPanel->SetLoggedIn(loggedIn);
    }
    // Logging in only turns quotes and the quick-order panel on; the clearing below runs only on
    // logout.
    if(loggedIn) {
        return;
    }
    // What the panes keep beside the record tables: no page shows the next
    // user what the last one asked for or received.
    if(m_historyPane) {
        m_historyPane->ForgetLogin();
    }
    // The notice manager is shared and found rather than owned here, so it may be absent.
    if(HistoryNoticeMgr* notices = HistoryNoticeMgr::Find()) {
        notices->ForgetLogin();
    }
    if(m_riskCustomPanel) {
        m_riskCustomPanel->ForgetLogin();
    }
}

void PaneSet::ShowNoticeTarget(const NoticeClick& click)
{
    HostManager* mgr = m_plugin.GetManager();
    // For a trade click, the record is chosen by the click's key only when the pane's page could
    // be brought forward, that is, the pane exists and is a page of the output notebook.
    switch(click.GetKind()) {
    case NoticeClick::eCloseTrade:
        if(SelectOutputPage(mgr, m_closeBillPane)) {
            m_closeBillPane->SelectCloseBill(click.GetKey());
        }
        break;
    case NoticeClick::eLimitCancel:
    case NoticeClick::eLimitSet:
        // Limit-order notices only bring their page forward; no record is chosen.
        SelectOutputPage(mgr, m_limitOrderPane);
        break;
    case NoticeClick::eLimitTrade:
    case NoticeClick::eMarketTrade:
        if(SelectOutputPage(mgr, m_holdDetailPane)) {
            m_holdDetailPane->SelectHoldBill(click.GetKey());
        }
        break;
    case NoticeClick::eInOutNotify:
        SelectOutputPage(mgr, m_inOutMoneyPane);
        break;
    case NoticeClick::eMinOrderTrade:
        // The binary-option order pane exists only after AddBinaryOptionPages, so until then such
        // a click does nothing.
        if(SelectOutputPage(mgr, m_minTradeOrderPane)) {
            m_minTradeOrderPane->SelectOrder(click.GetKey());
        }
        break;
    // Every other kind of notice is ignored.
    default:
        break;
    }
}

void PaneSet::RemovePanes()
{
    // The manager may be null; RemoveNotebookPage gets it as it is.
    HostManager* mgr = m_plugin.GetManager();
    // Each pane is removed and destroyed here in its place of the shut-down
    // order, and its pointer cleared: account, hold details,
    RemoveNotebookPage(mgr, m_userAccountPane);
    m_userAccountPane = nullptr;
    RemoveNotebookPage(mgr, m_holdDetailPane);
    m_holdDetailPane = nullptr;
    // the quote boards ('1', every market, then '4'),
    RemoveNotebookPage(mgr, m_otcSymbolPane);
    m_otcSymbolPane = nullptr;
    RemoveNotebookPage(mgr, m_allSymbolPane);
    m_allSymbolPane = nullptr;
    RemoveNotebookPage(mgr, m_binaryOptionSymbolPane);
    m_binaryOptionSymbolPane = nullptr;
    // then these.
    RemoveNotebookPage(mgr, m_closeBillPane);
    m_closeBillPane = nullptr;
    RemoveNotebookPage(mgr, m_limitOrderPane);
    m_limitOrderPane = nullptr;
    RemoveNotebookPage(mgr, m_inOutMoneyPane);
    m_inOutMoneyPane = nullptr;
    // History, then the notices.
    RemoveNotebookPage(mgr, m_historyPane);
    m_historyPane = nullptr;
    RemoveNotebookPage(mgr, m_noticeMessagePane);
    m_noticeMessagePane = nullptr;
    RemoveNotebookPage(mgr, m_storeOrderPane);
    m_storeOrderPane = nullptr;
    RemoveNotebookPage(mgr, m_minTradeOrderPane);
    m_minTradeOrderPane = nullptr;
    RemoveNotebookPage(mgr, m_riskCustomPanel);
    m_riskCustomPanel = nullptr;
    RemoveNotebookPage(mgr, m_deliveryOrderPane);
    m_deliveryOrderPane = nullptr;
    RemoveNotebookPage(mgr, m_positionPane);
    m_positionPane = nullptr;
    // The quick-order panel is not a notebook page, so it goes through the docking manager rather
    // than RemoveNotebookPage.
    if(m_transcationPanel) {
        // The docking manager lets go of the pane first: the host frame's
        // manager would otherwise reach a destroyed window.
        if(wxAuiManager* aui = mgr ? mgr->GetAuiManager() : nullptr) {
            aui->DetachPane(m_transcationPanel);
            aui->Update();
        }
        // The panel is destroyed only after the docking manager has updated its layout without it.
        m_transcationPanel->Destroy();
        m_transcationPanel = nullptr;
    }
}

void PaneSet::ReleaseShared()
{
    // The alarm sound was created in StartShared; the notice manager is released here, though this
    // class never creates it.
    HistoryNoticeMgr::Release();
    AlarmSound::Release();
}
