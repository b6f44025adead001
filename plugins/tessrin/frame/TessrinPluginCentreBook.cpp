// The centre notebook as the plug-in object sees it: the tools follow the
// page in front (the order tools, before a chart of a symbol they do not
// trade, the board in front). The symbol pages themselves are the chart
// pages part's.
#include "frame/TessrinPlugin.h"

#include <pelmora/HostManager.h>
#include <pelmora/Notebook.h>
#include <wx/aui/auibar.h>

// Hands out the held notebook without passing ownership. It stays null until ConnectCentreBook has
// fetched one from a manager.
Notebook* TessrinPlugin::CentreBook() const
{
    return m_centreBook.get();
}

void TessrinPlugin::ConnectCentreBook()
{
    // The books are fetched from the manager only while none is held, so later calls keep the
    // first ones.
    if(!m_centreBook && m_mgr) {
        m_centreBook = m_mgr->GetCentreBook();
        m_workspaceBook = m_mgr->GetWorkspaceBook();
    }
    Notebook* book = CentreBook();
    // The flag keeps a second call from binding the handlers again, which would run each of them
    // twice per event.
    if(!book || m_centreBookConnected) {
        return;
    }
    book->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &TessrinPlugin::OnNotebookPageChanging, this);
    book->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &TessrinPlugin::OnNotebookPageClose, this);
    // The workspace book is optional: without one, only the centre book's handlers are bound, and
    // the flag is still set.
    if(Notebook* workspace = m_workspaceBook.get()) {
        workspace->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &TessrinPlugin::OnWorkspacePageChanged, this);
    }
    m_centreBookConnected = true;
}

void TessrinPlugin::DisconnectCentreBook()
{
    Notebook* book = CentreBook();
    if(book && m_centreBookConnected) {
        book->Unbind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &TessrinPlugin::OnNotebookPageChanging, this);
        book->Unbind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &TessrinPlugin::OnNotebookPageClose, this);
    }
    // One flag covers both books, so either book is unbound only while it is set. It is cleared at
    // the end either way.
    if(Notebook* workspace = m_workspaceBook.get(); workspace && m_centreBookConnected) {
        workspace->Unbind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &TessrinPlugin::OnWorkspacePageChanged, this);
    }
    m_centreBookConnected = false;
}

bool TessrinPlugin::OrdersFromFront(const IChartPages::FrontTools& tools) const
{
    // With the page's own tools refusing orders, the answer falls to whether the panes part says
    // the board in front takes them.
    return tools.orders || m_parts.panes->BoardInFrontTakesOrders();
}

ChartViewerPanel* TessrinPlugin::GetChartInFront() const
{
    return m_parts.charts->GetChartInFront();
}

const symbol_Info* TessrinPlugin::GetChartSymbolInFront() const
{
    return m_parts.charts->GetChartSymbolInFront();
}

void TessrinPlugin::ShowChartWindow(const symbol_Info& symbol, bool select)
{
    m_parts.charts->ShowChartWindow(symbol, select);
}

void TessrinPlugin::OnNotebookPageChanging(wxAuiNotebookEvent& event)
{
    // Skip lets the notebook go on with the change; this handler only follows it.
    event.Skip();
    Notebook* book = CentreBook();
    const int selection = event.GetSelection();
    // A negative or out-of-range index gives a null page, which is handed to ToolsOf as it is.
    wxWindow* page = book && selection >= 0 && static_cast<size_t>(selection) < book->GetPageCount()
                         ? book->GetPage(static_cast<size_t>(selection))
                         : nullptr;
    const std::optional<IChartPages::FrontTools> tools = m_parts.charts->ToolsOf(page);
    // A page without chart tools turns the chart type, period and order tools off together.
    if(!tools) {
        UpdateChartTypeTools(false);
        UpdatePeriodTools(false);
        UpdateOrderTools(false);
        m_toolBar.Refresh();
        return;
    }
    UpdateChartTypeTools(true);
    UpdatePeriodTools(true);
    ToggleChartTypeTool(tools->barType);
    m_toolBar.TogglePeriodTool(tools->period);
    m_toolBar.Refresh();
    UpdateOrderTools(OrdersFromFront(*tools));
}

void TessrinPlugin::OnWorkspacePageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    Notebook* book = CentreBook();
    // With no centre book there are no tools, and the order tools stay as they were.
    const std::optional<IChartPages::FrontTools> tools =
        book ? m_parts.charts->ToolsOf(book->GetCurrentPage()) : std::nullopt;
    // Only a chart whose symbol the tools do not trade leaves them to the board.
    if(tools && !tools->orders) {
        // With tools->orders false, OrdersFromFront comes down to whether the board in front takes
        // orders.
        UpdateOrderTools(OrdersFromFront(*tools));
        m_toolBar.Refresh();
    }
}

void TessrinPlugin::OnNotebookPageClose(wxAuiNotebookEvent& event)
{
    event.Skip();
    Notebook* book = CentreBook();
    const int selection = event.GetSelection();
    // A negative index other than wxNOT_FOUND becomes a huge size_t, so it fails the count check
    // as well.
    if(!book || selection == wxNOT_FOUND || static_cast<size_t>(selection) >= book->GetPageCount()) {
        return;
    }
    // The tools go off only when ForgetClosedPage returns true for the closing page. Any other
    // page leaves them as they are.
    if(m_parts.charts->ForgetClosedPage(book->GetPage(static_cast<size_t>(selection)))) {
        UpdateChartTypeTools(false);
        UpdatePeriodTools(false);
        UpdateOrderTools(false);
        m_toolBar.Refresh();
    }
}
