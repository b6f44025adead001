/*
 * A chart page for one symbol. It holds the symbol's K-line history from HistoryQuoteMgr, listens
 * for K-line and price commits, and draws through ChartPainter. Commits and user input only set
 * flags in m_data: redraw for a new chart, and cursor for the dynamic layer. The data's draw
 * listener calls ScheduleDraw, and DrawPending, run by the shared clock or by the panel's own
 * timer, then builds the chart or redraws the cursor. The destructor undoes the constructor's
 * bindings and triggers and gives the history back.
 */
#include "charts/ChartViewerPanel.h"

#include "charts/CharViewPanelMgr.h"
#include "charts/ChartPainter.h"
#include "charts/ChartPanelActions.h"
#include "charts/HistoryQuote.h"
#include "charts/HistoryQuoteMgr.h"
#include "charts/SystemSetting.h"
#include "common/ChartViewPanelGlobalConfig.h"
#include "common/IClientPlugin.h"
#include "common/SettingsAccessors.h"
#include "common/TessrinPluginConfig.h"
#include "common/ToolBarTools.h"
#include "db/RecordStore.h"
#include "orders/MinTradeOrderPanel.h"
#include "panes/PriceReportPane.h"

#include <chartlib/MultiChart.h>
#include <chartlib/XYChart.h>
#include <cstdlib>
#include <pelmora/BitmapLoader.h>
#include <pelmora/ColoursAndFontsManager.h>
#include <pelmora/EventNotifier.h>
#include <pelmora/HostEvents.h>
#include <pelmora/HostManager.h>
#include <pelmora/pmChartViewer.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/xrc/xmlres.h>

namespace {

// The K-line histories are kept per login server: without a login there is
// none to take or give back.
bool IsLoggedIn()
{
    return g_plugin != nullptr && g_plugin->GetLoginServer() != nullptr;
}

const wxEventTypeTag<wxCommandEvent> SettingChangedEvent()
{
    // The id is looked up by its XRC name on every call; the same name always yields the same id,
    // so Bind and Unbind match.
    return wxEventTypeTag<wxCommandEvent>(wxXmlResource::GetXRCID("systemSettingChanged"));
}

// These are passed to ChartPanelData::Zoom; below 1 zooms in and above 1 zooms out.
constexpr double kZoomInFactor = 0.75;
constexpr double kZoomOutFactor = 1.25;

// Popup icons, by image-list index.
const char* const kMenuImages[] = {"common/16/new_order", "toolbars/16/tessrin/holc",
                                   "toolbars/16/tessrin/candlestick", "toolbars/16/tessrin/timeShared"};
// These must follow the order of kMenuImages; append checks an index against the list's count, and
// -1 gives no icon.
enum { kImageNewOrder = 0, kImageHolc = 1, kImageCandlestick = 2, kImageTimeShared = 3 };

struct PeriodItem
{
    const char* name;
    const char* label;
};
// No weekly item: the week is a tool-bar period only.
const PeriodItem kPeriodItems[] = {
    {"chart_m1", wxTRANSLATE("1 Minute")},   {"chart_m3", wxTRANSLATE("3 Minute")},
    {"chart_m5", wxTRANSLATE("5 Minute")},   {"chart_m15", wxTRANSLATE("15 Minute")},
    {"chart_m30", wxTRANSLATE("30 Minute")}, {"chart_h1", wxTRANSLATE("1 Hour")},
    {"chart_h4", wxTRANSLATE("4 Hour")},     {"chart_d1", wxTRANSLATE("Daily")},
    {"chart_mn", wxTRANSLATE("Monthly")},
};

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ChartViewerPanel, ChartViewPanelBase)
    EVT_TIMER(wxID_ANY, ChartViewerPanel::OnTimer)
    EVT_SCROLL(ChartViewerPanel::OnScroll)
    EVT_UPDATE_UI(XRCID("chart_m1"), ChartViewerPanel::OnUpdatePeriod)
    EVT_UPDATE_UI(XRCID("chart_m3"), ChartViewerPanel::OnUpdatePeriod)
    EVT_UPDATE_UI(XRCID("chart_m5"), ChartViewerPanel::OnUpdatePeriod)
    EVT_UPDATE_UI(XRCID("chart_m15"), ChartViewerPanel::OnUpdatePeriod)
    EVT_UPDATE_UI(XRCID("chart_m30"), ChartViewerPanel::OnUpdatePeriod)
    EVT_UPDATE_UI(XRCID("chart_h1"), ChartViewerPanel::OnUpdatePeriod)
    EVT_UPDATE_UI(XRCID("chart_h4"), ChartViewerPanel::OnUpdatePeriod)
    EVT_UPDATE_UI(XRCID("chart_d1"), ChartViewerPanel::OnUpdatePeriod)
    EVT_UPDATE_UI(XRCID("chart_w1"), ChartViewerPanel::OnUpdatePeriod)
    EVT_UPDATE_UI(XRCID("chart_mn"), ChartViewerPanel::OnUpdatePeriod)
    EVT_UPDATE_UI(XRCID("chart_holc"), ChartViewerPanel::OnUpdateBarType)
    EVT_UPDATE_UI(XRCID("chart_candlestick"), ChartViewerPanel::OnUpdateBarType)
    EVT_UPDATE_UI(XRCID("chart_timeShared"), ChartViewerPanel::OnUpdateBarType)
    EVT_UPDATE_UI(XRCID("chart_gridline"), ChartViewerPanel::OnUpdateGridLine)
    EVT_MENU(XRCID("properties_menu"), ChartViewerPanel::OnProperties)
    EVT_MENU(XRCID("chart_gridline"), ChartViewerPanel::OnGridLine)
wxEND_EVENT_TABLE()
    // clang-format on

    ChartViewerPanel::ChartViewerPanel(wxWindow* parent, RecordStore* db, const symbol_Info& symbol,
                                       HostManager* mgr, RefreshClock* clock)
    : ChartViewPanelBase(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 400)), m_pDb(db),
      m_symbolId(symbol.symbolId), m_symbolCode(symbol.symbolCode), m_clock(clock)
{
    // The name and the price decimals come from the symbol's cached property when it loads;
    // otherwise the name stays empty and decimals stays 0.
    if(symbol.GetSymbolProperty(db)) {
        m_symbolName = symbol.cachedSymbolProperty->symbolName;
        m_style.decimals = symbol.cachedSymbolProperty->digits;
    }

    // The stored colours are set first; a dark theme may then replace the background and
    // foreground.
    const ChartViewPanelGlobalConfig chartColours;
    m_style.SetColours(chartColours);
    FollowDarkTheme(chartColours);
    m_style.SetSolid(GetShowSoldBodyCandleStick());

    // These handlers go on the viewer, not on the panel, and the destructor unbinds each of them.
    m_chartView->Bind(wxEVT_CHARTVIEWER_VIEWPORT_CHANGED, &ChartViewerPanel::OnViewPortChanged, this);
    m_chartView->Bind(wxEVT_CHARTVIEWER_TRACK_REFRESH, &ChartViewerPanel::OnTrackRefresh, this);
    m_chartView->Bind(wxEVT_SIZE, &ChartViewerPanel::OnSize, this);
    m_chartView->Bind(wxEVT_CHARTVIEWER_MOUSEMOVE_PLOTAREA, &ChartViewerPanel::OnPlotAreaMouseMove, this);
    m_chartView->Bind(wxEVT_MOUSEWHEEL, &ChartViewerPanel::OnMouseWheel, this);
    m_chartView->Bind(wxEVT_KEY_DOWN, &ChartViewerPanel::OnKeyDown, this);
    m_chartView->Bind(wxEVT_RIGHT_UP, &ChartViewerPanel::OnRightUp, this);
    m_chartView->Bind(wxEVT_MOTION, &ChartViewerPanel::OnViewerMotion, this);
    // These are bound on the global notifier, not on a child window, so only the destructor's
    // Unbind removes them.
    EventNotifier::Get()->Bind(wxEVT_CMD_COLOURS_CHANGED, &ChartViewerPanel::OnColoursChanged, this);
    EventNotifier::Get()->Bind(SettingChangedEvent(), &ChartViewerPanel::OnSettingChanged, this);
    m_chartView->setMouseUsage(pmChartViewer::MouseUsageScroll);

    CreatePopupMenu(mgr);

    // The event table's EVT_TIMER with wxID_ANY routes this timer and the page timer to OnTimer.
    m_refreshTimer.SetOwner(this);
    // Every change in m_data that wants drawing goes through ScheduleDraw; the redraw flag makes
    // the first tick build a full chart.
    m_data.SetDrawListener([this] { ScheduleDraw(); });
    m_data.SetRedraw(true);
    m_data.SetCursorX(0);

    // This loads the remembered period and bar type for the symbol code; the destructor saves
    // m_config back.
    m_config.Load(m_symbolCode);
    // No history is held yet: the switch always runs.
    SetSymbolPeriod(m_config.m_periodType);
    m_data.CreateSeries();
    m_data.SeekToNewest();

    const ChartDataArray* times = m_data.GetSeriesArray(ChartPanelData::eTime);
    const HistoryQuote* history = m_data.GetHistory().get();
    // The range is the history's K-line count (0 without a history), and the page size is the
    // number of K-lines on screen.
    m_scrollBar->Hide();
    m_scrollBar->SetScrollbar(times->GetPosition(), 10, history ? history->GetKDataCount() : 0,
                              times->GetScreenCount());

    CreateSidePane(symbol, mgr);
    Layout();
}

ChartViewerPanel::~ChartViewerPanel()
{
    // Cleared first, so no change made during teardown schedules a drawing on a page being
    // destroyed.
    m_data.SetDrawListener(nullptr);
    // Cancels any tick that ScheduleDraw requested from the shared clock.
    if(m_clock) {
        m_clock->Cancel(this);
    }
    m_refreshTimer.Stop();
    m_pageTimer.Stop();
    if(const std::shared_ptr<HistoryQuote>& history = m_data.GetHistory()) {
        // The trigger is removed before the history is released, so no later K-line commit reaches
        // this page.
        history->RemoveCommitTrigger(static_cast<CCommitTrigger<sKData>*>(this));
        // A symbol gone from the table keeps its history until the page is freed.
        const symbol_Info* symbol = GetSymbolInfo();
        if(symbol) {
            ReleaseHistory(symbol);
        }
    }
    // Only SetSymbolPeriod adds this trigger; it is removed whenever the table exists.
    if(m_pDb && m_pDb->m_symbol_price_table) {
        m_pDb->m_symbol_price_table->RemoveCommitTrigger(static_cast<CCommitTrigger<symbol_price>*>(this));
    }
    m_chartView->Unbind(wxEVT_CHARTVIEWER_VIEWPORT_CHANGED, &ChartViewerPanel::OnViewPortChanged, this);
    m_chartView->Unbind(wxEVT_CHARTVIEWER_TRACK_REFRESH, &ChartViewerPanel::OnTrackRefresh, this);
    m_chartView->Unbind(wxEVT_SIZE, &ChartViewerPanel::OnSize, this);
    m_chartView->Unbind(wxEVT_CHARTVIEWER_MOUSEMOVE_PLOTAREA, &ChartViewerPanel::OnPlotAreaMouseMove, this);
    m_chartView->Unbind(wxEVT_MOUSEWHEEL, &ChartViewerPanel::OnMouseWheel, this);
    m_chartView->Unbind(wxEVT_KEY_DOWN, &ChartViewerPanel::OnKeyDown, this);
    m_chartView->Unbind(wxEVT_RIGHT_UP, &ChartViewerPanel::OnRightUp, this);
    m_chartView->Unbind(wxEVT_MOTION, &ChartViewerPanel::OnViewerMotion, this);
    EventNotifier::Get()->Unbind(wxEVT_CMD_COLOURS_CHANGED, &ChartViewerPanel::OnColoursChanged, this);
    EventNotifier::Get()->Unbind(SettingChangedEvent(), &ChartViewerPanel::OnSettingChanged, this);

    // Taken out of the viewer first: the viewer deletes what it still holds.
    chartlib::BaseChart* chart = m_chartView->getChart();
    m_chartView->setChart(nullptr);
    delete chart;
    m_popupMenu.reset();
    m_images.reset();

    // Saves the period and bar type for the next page of this symbol code.
    m_config.Save(m_symbolCode);
    if(g_plugin) {
        TessrinPluginConfig& remembered = g_plugin->GetPluginConfig();
        wxArrayString views = remembered.GetLastShowChartViews();
        // The search is case-sensitive, and only the first match is removed.
        const int index = views.Index(m_symbolCode, true);
        if(index != wxNOT_FOUND) {
            views.RemoveAt(static_cast<size_t>(index));
            remembered.SetLastShowChartViews(views);
        }
        // The frame takes a closed page out of the manager; a page destroyed
        // some other way must not stay behind in its list.
        if(CharViewPanelMgr* manager = g_plugin->GetChartViewMgr()) {
            manager->RemovePanel(this);
        }
    }
}

void ChartViewerPanel::CreatePopupMenu(HostManager* mgr)
{
    // Without a host manager each icon is a placeholder, so the list gets one entry per name
    // either way.
    BitmapLoader* loader = mgr ? mgr->GetImageLoader() : nullptr;
    m_images = std::make_unique<wxImageList>(16, 16, true, 1);
    for(const char* name : kMenuImages) {
        m_images->Add(loader ? loader->LoadBitmap(name) : BitmapLoader::MakePlaceholder(name));
    }
    m_popupMenu = std::make_unique<wxMenu>();
    // Items are identified by their XRC ids, which the event table and the update handlers match;
    // an image of -1 or one out of range leaves the item without an icon.
    auto append = [this](const char* name, const wxString& label, int image) {
        auto* item = new wxMenuItem(m_popupMenu.get(), wxXmlResource::GetXRCID(name), label, label);
        if(image >= 0 && image < m_images->GetImageCount()) {
            item->SetBitmap(m_images->GetBitmap(image));
        }
        m_popupMenu->Append(item);
    };
    append("new_buy_order", _("New Order(Buy)"), kImageNewOrder);
    append("new_sell_order", _("New Order(Sell)"), kImageNewOrder);
    m_popupMenu->AppendSeparator();
    // Radio items in their own submenu show one checked period; OnUpdatePeriod decides which one.
    auto* periods = new wxMenu;
    for(const PeriodItem& item : kPeriodItems) {
        const wxString label = wxGetTranslation(item.label);
        periods->AppendRadioItem(wxXmlResource::GetXRCID(item.name), label, label);
    }
    m_popupMenu->AppendSubMenu(periods, _("Period"), wxEmptyString);
    m_popupMenu->AppendSeparator();
    append("chart_holc", _("holc"), kImageHolc);
    append("chart_candlestick", _("candlestick"), kImageCandlestick);
    append("chart_timeShared", _("timeShared"), kImageTimeShared);
    m_popupMenu->AppendSeparator();
    // OnUpdateGridLine sets the check state, and OnGridLine stores a new state.
    m_popupMenu->AppendCheckItem(XRCID("chart_gridline"), _("gridLine"), _("show grid line"));
    m_popupMenu->AppendSeparator();
    append("properties_menu", _("Properties..."), -1);
}

void ChartViewerPanel::CreateSidePane(const symbol_Info& symbol, HostManager* mgr)
{
    // Market type '2' gets a price report. '4' gets an order panel whose name, code and price are
    // set later by the page timer. Any other type hides the side book.
    switch(symbol.marketType) {
    case '2':
        m_priceReport = new PriceReportPane(m_pDb, mgr, m_sideBook, symbol);
        ColourSidePane();
        m_sideBook->AddPage(m_priceReport, wxEmptyString, true);
        break;
    case '4':
        m_minTrade = new MinTradeOrderPanel(m_pDb, nullptr, m_sideBook, &symbol);
        m_minTrade->LoadPage();
        m_sideBook->AddPage(m_minTrade, wxEmptyString, true);
        // kPageTimerId tells this one-shot apart from the refresh timer in OnTimer.
        m_pageTimer.SetOwner(this, kPageTimerId);
        m_pageTimer.StartOnce(kPageDelayMs);
        break;
    default:
        m_sideBook->Hide();
        break;
    }
}

const symbol_Info* ChartViewerPanel::GetSymbolInfo() const
{
    if(!m_pDb || !m_pDb->m_symbol_Info_table) {
        return nullptr;
    }
    // The lookup by primary key runs each time instead of keeping a pointer, so a symbol removed
    // from the table gives null.
    const auto& symbols = m_pDb->m_symbol_Info_table->GetIndexByPrimary();
    const auto found = symbols.find(m_symbolId);
    return found == symbols.end() ? nullptr : &*found;
}

void ChartViewerPanel::ReleaseHistory(const symbol_Info* symbol)
{
    // The page drops its reference whether or not the manager can be told.
    m_data.SetHistory(nullptr);
    if(IsLoggedIn()) {
        // This releases under the current period, so SetSymbolPeriod must call it before it
        // changes m_periodType.
        HistoryQuoteMgr::Instance()->ReleaseHistory(*symbol, m_config.m_periodType);
    }
}

void ChartViewerPanel::SetSymbolPeriod(int period)
{
    // The same period with a history held needs nothing. Without a history the switch runs even
    // for the same period, and that is how the constructor loads the first one.
    if(period == m_config.m_periodType && m_data.GetHistory()) {
        return;
    }
    const symbol_Info* symbol = GetSymbolInfo();
    // With no symbol or no login, the held history and the old period stay as they are.
    if(!symbol || !IsLoggedIn()) {
        return;
    }
    if(const std::shared_ptr<HistoryQuote>& held = m_data.GetHistory()) {
        held->RemoveCommitTrigger(static_cast<CCommitTrigger<sKData>*>(this));
        ReleaseHistory(symbol);
    }
    auto* priceTrigger = static_cast<CCommitTrigger<symbol_price>*>(this);
    // The trigger is removed and added again, so it stays registered once however often the period
    // changes.
    m_pDb->m_symbol_price_table->RemoveCommitTrigger(priceTrigger);
    m_data.ClearSeries();

    m_config.m_periodType = period;
    std::shared_ptr<HistoryQuote> history = HistoryQuoteMgr::Instance()->GetHistory(m_pDb, *symbol, period);
    // A null history leaves the page without K-lines, but the price trigger is still added below.
    if(history) {
        history->RequestHistory(0, -ChartPanelData::kRequestCount);
        history->AddCommitTrigger(static_cast<CCommitTrigger<sKData>*>(this));
    }
    m_data.SetHistory(std::move(history));
    m_pDb->m_symbol_price_table->AddCommitTrigger(priceTrigger);

    // Seeds the price label from the cached price, so it shows before the first price commit.
    if(symbol->GetSymbolProperty(m_pDb) && symbol->cachedSymbolProperty->GetSymbolPrice(m_pDb)) {
        m_data.SetLatestPrice(symbol->cachedSymbolProperty->cachedSymbolPrice->lastPrice);
        m_data.SetLatestLive(symbol->cachedSymbolProperty->cachedSymbolPrice->live);
    }
    m_data.SeekToNewest();
    m_data.SetRedraw(true);
}

void ChartViewerPanel::ScheduleDraw()
{
    // At most one drawing per tick, and no tick while nothing waits; on the
    // panes' clock, all repaint in one frame.
    if(m_clock) {
        m_clock->Request(this);
    } else if(!m_refreshTimer.IsRunning()) {
        // A one-shot that is already running covers this request, so requests made while it runs
        // merge into one drawing.
        m_refreshTimer.StartOnce(kRefreshMs);
    }
}

void ChartViewerPanel::commitAdd(const sKData& stored, int argument)
{
    wxUnusedVar(argument);
    m_data.OnKDataAdded(stored);
}

void ChartViewerPanel::commitUpdate(const sKData& oldValue, const sKData& stored, int argument)
{
    wxUnusedVar(oldValue);
    wxUnusedVar(argument);
    m_data.UpdateKData(stored);
}

void ChartViewerPanel::commitUpdate(const symbol_price& oldValue, const symbol_price& stored, int argument)
{
    wxUnusedVar(argument);
    // The trigger receives every symbol's price commits; only this page's symbol counts.
    if(stored.symbolId != m_symbolId) {
        return;
    }
    const bool liveChanged = stored.live != m_data.IsLatestLive();
    if(liveChanged) {
        // The label changes its width: the margin beside the plot too.
        m_data.SetLatestLive(stored.live);
        m_data.SetRedraw(true);
    }
    // A changed price alone needs only the cursor layer, not a new chart.
    if(liveChanged || oldValue.lastPrice != stored.lastPrice) {
        m_data.SetLatestPrice(stored.lastPrice);
        m_data.SetCursor(true);
    }
}

ChartStyle ChartViewerPanel::CurrentStyle() const
{
    // The bar type lives in the per-symbol config and the rest in the shared style; the painter
    // gets both in one copy.
    ChartStyle style = m_style;
    style.barType = m_config.m_barType;
    return style;
}

void ChartViewerPanel::DrawChart()
{
    const ChartDataArray* times = m_data.GetSeriesArray(ChartPanelData::eTime);
    const HistoryQuote* history = m_data.GetHistory().get();
    // Without series or a history these are 0, so the bar shows empty.
    const int position = times ? times->GetPosition() : 0;
    const int range = history ? history->GetKDataCount() : 0;
    // Setting a scroll bar makes GTK lay out the whole frame again: only
    // when it changes, not at every drawing of a moving price.
    if(m_scrollBar->GetThumbPosition() != position || m_scrollBar->GetRange() != range ||
       m_scrollBar->GetPageSize() != m_data.GetScreenCount()) {
        m_scrollBar->SetScrollbar(position, 10, range, m_data.GetScreenCount());
    }

    const wxSize size = m_chartView->GetSize();
    // For example, a viewer 55 px wide has no plot, because the margins of 5 + 50 use it all.
    if(size.x <= ChartPainter::kLeftMargin + ChartPainter::kRightMargin ||
       size.y <= ChartPainter::kTopMargin + ChartPainter::kBottomMargin) {
        return; // no plot area yet; the size event asks again
    }
    const ChartStyle style = CurrentStyle();
    // The painter holds references to style and m_data, so it must not outlive this call.
    ChartPainter painter(m_data, style, &m_textRoom);
    std::unique_ptr<KLineChart> chart = painter.BuildChart(size.x, size.y);
    // A price inside the newest K-line: only the newest candle's part of the
    // image is drawn again.
    ChartFrame frame(*chart, style, m_data.GetScreenCount());
    // m_frame keeps this frame for the next comparison. An empty rectangle hands the chart over
    // whole; otherwise the viewer gets the changed rectangle.
    const wxRect changed = frame.ChangedSince(m_frame);
    m_frame = std::move(frame);
    // The viewer never holds a deleted chart, even for a moment.
    chartlib::BaseChart* previous = m_chartView->getChart();
    if(changed.IsEmpty()) {
        m_chartView->setChart(chart.release());
    } else {
        m_chartView->setChart(chart.release(), changed);
    }
    delete previous;
    m_lastBuild = std::chrono::steady_clock::now();
    // The tool tips' areas are made when the mouse comes over the chart:
    // charts follow ticks, the mouse seldom does.
    m_chartView->setImageMap(std::string());
    m_imageMapStale = true;
}

void ChartViewerPanel::OnViewerMotion(wxMouseEvent& event)
{
    event.Skip(); // the viewer's own handler shows the tool tip
    auto* chart = dynamic_cast<KLineChart*>(m_chartView->getChart());
    // The map is built once per chart, the first time the mouse moves after a drawing; this
    // painter has no text room.
    if(m_imageMapStale && chart) {
        m_imageMapStale = false;
        m_chartView->setImageMap(ChartPainter(m_data, CurrentStyle()).ImageMap(*chart));
    }
}

void ChartViewerPanel::DrawTrackCursor(chartlib::BaseChart* chart)
{
    const ChartStyle style = CurrentStyle();
    ChartPainter(m_data, style, &m_textRoom).DrawTrackCursor(chart);
}

void ChartViewerPanel::OnTimer(wxTimerEvent& event)
{
    // The side pane's one-shot fills the order panel once after construction and is not started
    // again.
    if(event.GetId() == kPageTimerId && m_minTrade) {
        m_minTrade->SetSymbolName(m_symbolName);
        m_minTrade->SetSymbolCode(m_symbolCode);
        m_minTrade->UpdatePrice();
        return;
    }
    // Other timers' events go on to the next handler.
    if(event.GetId() != m_refreshTimer.GetId()) {
        event.Skip();
        return;
    }
    DrawPending();
}

void ChartViewerPanel::OnRefreshTick()
{
    DrawPending();
}

void ChartViewerPanel::DrawPending()
{
    // A download that failed, or serves again, changes what the chart says.
    m_data.FollowFailure();
    // Taken before the flags are cleared below, so the trace records whether this tick drew.
    const bool drawn = m_data.NeedsRedraw() || m_data.NeedsCursor();
    // A new chart at most every kBuildMs; the latest price, on the dynamic
    // layer, at every tick.
    if(m_data.NeedsRedraw() &&
       std::chrono::steady_clock::now() - m_lastBuild >= std::chrono::milliseconds(kBuildMs)) {
        // The flag is cleared before the update, so a change made during drawing sets it anew and
        // is not lost.
        m_data.SetRedraw(false);
        m_chartView->updateViewPort(true, true);
    }
    if(m_data.NeedsCursor()) {
        // The cursor is drawn after the chart, so the dynamic layer goes onto the newest chart.
        DrawTrackCursor(m_chartView->getChart());
        m_chartView->updateDisplay();
    }
    if(drawn) {
        // The price the page now shows; the session benchmark measures its lag.
        wxLogTrace("chart", "%s %s", m_symbolCode, wxString::FromCDouble(m_data.GetLatestPrice()));
    }
    const HistoryQuote* history = m_data.GetHistory().get();
    if(m_data.NeedsRedraw() || m_data.NeedsCursor()) {
        ScheduleDraw(); // what drawing asked for itself
    } else if(history && (history->IsDownloading() || history->HasFailed()) && !m_refreshTimer.IsRunning()) {
        m_refreshTimer.StartOnce(kFollowDownloadMs); // a download's end changes what the chart says
    }
}

void ChartViewerPanel::OnViewPortChanged(wxCommandEvent& event)
{
    wxUnusedVar(event);
    if(m_chartView->needUpdateChart()) {
        DrawChart();
    }
}

void ChartViewerPanel::OnTrackRefresh(wxCommandEvent& event)
{
    wxUnusedVar(event);
    DrawTrackCursor(m_chartView->getChart());
    m_chartView->updateDisplay();
}

void ChartViewerPanel::OnSize(wxSizeEvent& event)
{
    // A new size needs a new chart, which the next tick builds; Skip lets the viewer handle the
    // size too.
    m_data.SetRedraw(true);
    event.Skip();
}

void ChartViewerPanel::ZoomIn()
{
    Zoom(kZoomInFactor);
}

void ChartViewerPanel::ZoomOut()
{
    Zoom(kZoomOutFactor);
}

void ChartViewerPanel::Zoom(double factor)
{
    // The viewport is updated only when Zoom reports a change.
    if(m_data.Zoom(factor)) {
        m_chartView->updateViewPort(true, true);
    }
}

void ChartViewerPanel::OnMouseWheel(wxMouseEvent& event)
{
    if(event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
        event.Skip(); // a sideways swipe of a touchpad is no notch
        return;
    }
    const int rotation = event.GetWheelRotation();
    const int delta = event.GetWheelDelta();
    // Ctrl with the wheel zooms; each mode resets the other's accumulator, so a leftover
    // part-notch does not carry across.
    if(event.ControlDown()) {
        m_scrollWheel.Reset();
        const int notches = m_zoomWheel.Add(rotation, delta);
        // There is one zoom step per notch: positive notches zoom in and negative ones zoom out.
        for(int step = 0; step < std::abs(notches); ++step) {
            if(notches > 0) {
                ZoomIn();
            } else {
                ZoomOut();
            }
        }
        return;
    }
    m_zoomWheel.Reset();
    const int notches = m_scrollWheel.Add(rotation, delta);
    // How many K-lines a notch moves depends on how many are on screen.
    const int points = WheelSeekPoints(notches, m_data.GetScreenCount());
    if(points != 0 && Seek(points, eSeekRelative)) {
        m_chartView->updateViewPort(true, true);
    }
}

void ChartViewerPanel::OnPlotAreaMouseMove(wxCommandEvent& event)
{
    wxUnusedVar(event);
    // A drag is turned into whole K-lines from the mouse-down x and the pixels per bar. The
    // mouse-down point moves only after a seek, so a drag shorter than one bar builds up.
    if(m_chartView->isDragScrolling()) {
        const int points = DragSeekPoints(m_chartView->getPlotAreaMouseDownX(), m_chartView->getChartMouseX(),
                                          m_data.GetPixelsPerBar());
        if(points != 0 && Seek(points, eSeekRelative)) {
            m_chartView->setPlotAreaMouseDownX(m_chartView->getChartMouseX());
            m_chartView->setPlotAreaMouseDownY(m_chartView->getChartMouseY());
            m_chartView->updateViewPort(true, true);
        }
        return;
    }
    auto* chart = dynamic_cast<chartlib::MultiChart*>(m_chartView->getChart());
    chartlib::XYChart* pane = chart && chart->getChartCount() > 0 ? chart->getChart(0) : nullptr;
    if(!pane) {
        return;
    }
    // Snaps the mouse to the nearest K-line's x value in the first pane, measured from that pane's
    // own offset.
    const double x = pane->getNearestXValue(m_chartView->getPlotAreaMouseX() - pane->getAbsOffsetX());
    m_data.SetCursorX(static_cast<int>(x));
    m_data.SetCursorY(m_chartView->getPlotAreaMouseY());
    DrawTrackCursor(chart);
    m_chartView->updateDisplay();
}

void ChartViewerPanel::OnKeyDown(wxKeyEvent& event)
{
    switch(ChartKeyActionOf(event.GetKeyCode())) {
    case ChartKeyAction::eStepLeft:
    case ChartKeyAction::eStepRight:
        // Kept so that StepTrackCursor knows the direction.
        m_heldKey = event.GetKeyCode();
        StepTrackCursor();
        break;
    case ChartKeyAction::eZoomIn:
        ZoomIn();
        break;
    case ChartKeyAction::eZoomOut:
        ZoomOut();
        break;
    case ChartKeyAction::ePass:
        event.Skip();
        break;
    }
}

void ChartViewerPanel::StepTrackCursor()
{
    // Inside the valid K-lines only the cursor moves; a step past an edge returns a seek, and the
    // window moves instead.
    const CursorStep step = StepCursor(m_data.GetCursorX(), m_data.GetValidCount(), m_heldKey == WXK_LEFT);
    m_data.SetCursorX(step.cursorX);
    if(step.seek == 0) {
        // -1 marks that a key step has no vertical position.
        m_data.SetCursorY(-1);
        DrawTrackCursor(m_chartView->getChart());
        m_chartView->updateDisplay();
    } else if(Seek(step.seek, eSeekRelative)) {
        m_chartView->updateViewPort(true, false);
    }
}

void ChartViewerPanel::OnRightUp(wxMouseEvent& event)
{
    // The event's point is in the viewer's coordinates, so it is converted to the panel's for
    // PopupMenu.
    const wxPoint point = ScreenToClient(m_chartView->ClientToScreen(event.GetPosition()));
    PopupMenu(m_popupMenu.get(), point);
}

void ChartViewerPanel::OnScroll(wxScrollEvent& event)
{
    // The side pane's controls raise scroll events here as well.
    if(event.GetEventObject() != m_scrollBar) {
        event.Skip(); // a control of the side pane
        return;
    }
    if(Seek(event.GetPosition(), eSeekAbsolute)) {
        m_chartView->updateViewPort(true, false);
    }
}

void ChartViewerPanel::OnUpdatePeriod(wxUpdateUIEvent& event)
{
    // The tool bar's ids include the week, which the popup lacks; IsPeriodItemChecked decides for
    // both.
    event.Check(IsPeriodItemChecked(PeriodFromToolId(event.GetId()), m_config.m_periodType));
}

void ChartViewerPanel::OnUpdateBarType(wxUpdateUIEvent& event)
{
    // Bar-type items are enabled or disabled by the current bar type, not checked.
    event.Enable(IsBarTypeItemEnabled(BarTypeFromCommandId(event.GetId()), m_config.m_barType));
}

void ChartViewerPanel::OnUpdateGridLine(wxUpdateUIEvent& event)
{
    event.Check(m_style.showGrid);
}

void ChartViewerPanel::OnProperties(wxCommandEvent& event)
{
    wxUnusedVar(event);
    SystemSetting dialog(this);
    // Opens the settings dialog on its chart page.
    dialog.GetBook()->SetSelection(SystemSetting::kPageChart);
    dialog.ShowModal();
}

void ChartViewerPanel::OnGridLine(wxCommandEvent& event)
{
    // Only the switch changes: the copy may hold the theme's background,
    // which is no setting of the user's.
    ChartViewPanelGlobalConfig stored;
    stored.SetShowGrid(event.IsChecked());
    stored.Save();
    m_style.showGrid = event.IsChecked();
    m_data.SetRedraw(true);
}

void ChartViewerPanel::OnColoursChanged(wxCommandEvent& event)
{
    const ColoursAndFontsManager& theme = ColoursAndFontsManager::Get();
    // The stored foreground is read from storage on every change, not from m_style, which may hold
    // the theme's.
    m_style.SetThemeColours(theme.GetBgColour(), theme.GetFgColour(),
                            ChartViewPanelGlobalConfig().GetForegroundColour());
    ColourSidePane();
    // Draws at once instead of setting the redraw flag, so the chart is rebuilt in the new colours
    // straight away.
    DrawChart();
    event.Skip();
}

void ChartViewerPanel::FollowDarkTheme(const ChartViewPanelGlobalConfig& stored)
{
    const ColoursAndFontsManager& theme = ColoursAndFontsManager::Get();
    // A light theme keeps the stored colours.
    if(theme.IsDark()) {
        m_style.SetThemeColours(theme.GetBgColour(), theme.GetFgColour(), stored.GetForegroundColour());
    }
}

void ChartViewerPanel::ColourSidePane()
{
    if(m_priceReport) {
        m_priceReport->SetColours(ChartStyle::ToColour(m_style.backgroundColour),
                                  ChartStyle::ToColour(m_style.foregroundColour));
    }
}

void ChartViewerPanel::OnSettingChanged(wxCommandEvent& event)
{
    // Skipped first, so the event travels on even when this page ignores it.
    event.Skip();
    // Only a change to the chart settings object matters here.
    if(event.GetId() != wxXmlResource::GetXRCID(ChartViewPanelGlobalConfig::kObjectName)) {
        return;
    }
    const ChartViewPanelGlobalConfig stored;
    m_style.SetColours(stored);
    FollowDarkTheme(stored);
    ColourSidePane();
    m_style.SetSolid(GetShowSoldBodyCandleStick());
    m_data.SetRedraw(true);
}
