/*
 * Builds the plug-in's AUI tool bar on the host's parent window once, and routes its drop-down,
 * overflow and size events back into this object. A drop-down tool finds a menu of the host's menu
 * bar by its title and pops up a deep copy below the tool. The overflow button pops up a menu
 * rebuilt from the tools the bar's width hides, and OnSize shows that button by comparing the
 * width with the bar's best width. The toggle, refresh and show calls return at once while no bar
 * was built.
 */
#include "frame/PluginToolBar.h"

#include "common/ToolBarTools.h"

#include <memory>
#include <pelmora/HostManager.h>
#include <wx/aui/auibar.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

namespace {

// The menu's items and submenus with their ids, labels, kinds, states and
// bitmaps: their commands reach the window that pops the copy up.
std::unique_ptr<wxMenu> CopyMenu(const wxMenu& menu)
{
    auto copy = std::make_unique<wxMenu>();
    for(const wxMenuItem* item : menu.GetMenuItems()) {
        if(item->IsSeparator()) {
            copy->AppendSeparator();
            continue;
        }
        // Submenus are copied depth-first; release hands each copied submenu to the new item,
        // which then owns it.
        auto* made =
            new wxMenuItem(copy.get(), item->GetId(), item->GetItemLabel(), item->GetHelp(), item->GetKind(),
                           item->IsSubMenu() ? CopyMenu(*item->GetSubMenu()).release() : nullptr);
        if(item->GetBitmap().IsOk()) {
            made->SetBitmap(item->GetBitmap());
        }
        copy->Append(made);
        // Enabled and checked states are set after Append, once the item sits in the copy.
        made->Enable(item->IsEnabled());
        if(item->IsCheckable()) {
            made->Check(item->IsChecked());
        }
    }
    return copy;
}

} // namespace

PluginToolBar::PluginToolBar(HostManager* manager) : m_mgr(manager) {}

wxAuiToolBar* PluginToolBar::Build(wxWindow* parent)
{
    // A second call returns the same bar, so the handlers are bound only once.
    if(m_toolBar) {
        return m_toolBar;
    }
    if(!m_mgr || !m_mgr->ToolBarsEnabled() || !parent) {
        return nullptr;
    }
    m_toolBar = CreatePluginToolBar(parent, m_mgr->GetImageLoader());
    m_toolBar->Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &PluginToolBar::OnToolDropDown, this);
    m_toolBar->Bind(wxEVT_AUITOOLBAR_OVERFLOW_CLICK, &PluginToolBar::OnOverflowClick, this);
    m_toolBar->Bind(wxEVT_SIZE, &PluginToolBar::OnSize, this);
    // Period and chart-type tools start disabled until a page in front enables them.
    UpdatePeriodTools(false);
    UpdateChartTypeTools(false);
    return m_toolBar;
}

wxMenu* PluginToolBar::DropDownMenu(int toolId) const
{
    const char* title = DropDownMenuTitle(toolId);
    wxMenuBar* menuBar = m_mgr ? m_mgr->GetMainMenuBar() : nullptr;
    // The title is translated before the lookup because the menu bar holds translated labels; a
    // tool with no title, or a title missing from the bar, gives null.
    const int index = title && menuBar ? menuBar->FindMenu(wxGetTranslation(title)) : wxNOT_FOUND;
    return index == wxNOT_FOUND ? nullptr : menuBar->GetMenu(index);
}

void PluginToolBar::OnToolDropDown(wxAuiToolBarEvent& event)
{
    wxMenu* hostMenu = DropDownMenu(event.GetToolId());
    wxFrame* frame = m_mgr ? m_mgr->GetMainFrame() : nullptr;
    if(!hostMenu || !frame || !m_toolBar) {
        event.Skip();
        return;
    }
    // A menu of the menu bar cannot pop up elsewhere, and lent out it would
    // leave the menu bar without its entry: a copy pops up.
    const std::unique_ptr<wxMenu> menu = CopyMenu(*hostMenu);
    const wxRect tool = m_toolBar->GetToolRect(event.GetToolId());
    // The point is the tool's bottom-left corner, one pixel up, taken from tool-bar client
    // coordinates to screen and then to the frame's client coordinates, which the frame's
    // PopupMenu expects.
    const wxPoint below(tool.GetLeft(), tool.GetTop() + tool.GetHeight() - 1);
    frame->PopupMenu(menu.get(), frame->ScreenToClient(m_toolBar->ClientToScreen(below)));
}

std::unique_ptr<wxMenu> PluginToolBar::CutToolsMenu() const
{
    if(!m_toolBar) {
        return nullptr;
    }
    auto menu = std::make_unique<wxMenu>();
    // A separator is only remembered once the menu has an entry, and is written just before the
    // next entry. Cut tools [sep, A, sep, sep, B] give A, separator, B.
    bool separate = false;
    for(int index = 0; index < static_cast<int>(m_toolBar->GetToolCount()); ++index) {
        const wxAuiToolBarItem* tool = m_toolBar->FindToolByIndex(index);
        // Tools that still fit are left out.
        if(!tool || m_toolBar->GetToolFitsByIndex(index)) {
            continue;
        }
        if(tool->GetKind() == wxITEM_SEPARATOR) {
            separate = menu->GetMenuItemCount() > 0;
            continue;
        }
        if(separate) {
            menu->AppendSeparator();
            separate = false;
        }
        const int id = tool->GetId();
        // Icon-only tools have no label, so the short help names them.
        const wxString text = tool->GetLabel().empty() ? tool->GetShortHelp() : tool->GetLabel();
        if(const wxMenu* hostMenu = DropDownMenu(id)) {
            menu->AppendSubMenu(CopyMenu(*hostMenu).release(), text);
            continue;
        }
        // Radio tools become check items, each standing alone in the menu.
        const bool toggles = tool->GetKind() == wxITEM_RADIO || tool->GetKind() == wxITEM_CHECK;
        wxMenuItem* item =
            menu->Append(id, text, tool->GetShortHelp(), toggles ? wxITEM_CHECK : wxITEM_NORMAL);
        item->Enable(m_toolBar->GetToolEnabled(id));
        if(toggles) {
            item->Check(m_toolBar->GetToolToggled(id));
        }
    }
    // An empty menu gives null, so the overflow click pops up nothing.
    return menu->GetMenuItemCount() > 0 ? std::move(menu) : nullptr;
}

void PluginToolBar::OnOverflowClick(wxAuiToolBarEvent& event)
{
    // Handled here: the toolkit's own menu leaves out the tools that toggle.
    if(const std::unique_ptr<wxMenu> menu = CutToolsMenu()) {
        // The menu opens at the click's x, along the bar's bottom edge.
        m_toolBar->PopupMenu(menu.get(), event.GetClickPoint().x, m_toolBar->GetClientSize().y);
    }
}

void PluginToolBar::OnSize(wxSizeEvent& event)
{
    // Skipped so the toolkit still lays the bar out at its new size.
    event.Skip();
    // The button shows only while the bar is narrower than its tools (its
    // best width, the button's room included); the toolkit lays tools that
    // do not fit out of sight, so their places tell nothing then.
    const bool cut = event.GetSize().GetWidth() < m_toolBar->GetBestSize().GetWidth();
    if(cut != m_toolBar->GetOverflowVisible()) {
        m_toolBar->SetOverflowVisible(cut);
    }
}

void PluginToolBar::UpdatePeriodTools(bool enable)
{
    EnableTools(m_toolBar, PeriodToolNames(), enable);
}

void PluginToolBar::UpdateOrderTools(bool enable)
{
    EnableTools(m_toolBar, OrderToolNames(), enable);
}

void PluginToolBar::UpdateChartTypeTools(bool enable)
{
    EnableTools(m_toolBar, ChartTypeToolNames(), enable);
}

void PluginToolBar::ToggleChartTypeTool(int barType)
{
    if(!m_toolBar) {
        return; // the host wanted no tool bar
    }
    // The chart type's tool is found through its XRC name; Refresh(true) also erases the
    // background so the old toggle is repainted.
    m_toolBar->ToggleTool(wxXmlResource::GetXRCID(ChartTypeToolName(barType)), true);
    m_toolBar->Refresh(true);
}

void PluginToolBar::TogglePeriodTool(int period)
{
    if(m_toolBar) {
        m_toolBar->ToggleTool(ToolIdFromPeriod(period), true);
    }
}

void PluginToolBar::Refresh()
{
    if(m_toolBar) {
        m_toolBar->Refresh();
    }
}

void PluginToolBar::Show(bool show)
{
    if(m_toolBar) {
        m_toolBar->Show(show);
    }
}
