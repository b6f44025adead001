/*
 * Lays out a chart page: a chart viewer above a horizontal scroll bar on the left, both growing
 * with the panel, and a side book of fixed 325-pixel width on the right.
 */
#include "layouts/ChartViewPanelBase.h"

#include "layouts/BitmapResources.h"

#include <pelmora/pmChartViewer.h>
#include <wx/sizer.h>

ChartViewPanelBase::ChartViewPanelBase(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    EnsureBitmapResources();
    // Nothing erases the panel: the chart's repaint would make a drawing
    // context for it at every price.
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);

    auto* rootSizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(rootSizer);

    auto* chartSizer = new wxBoxSizer(wxVERTICAL);
    rootSizer->Add(chartSizer, 1, wxLEFT | wxBOTTOM | wxEXPAND, 0);

    m_chartView = new pmChartViewer(this, wxID_ANY, wxDefaultPosition, wxSize(400, 400), wxTAB_TRAVERSAL);
    chartSizer->Add(m_chartView, 1, wxEXPAND, 0);

    m_scrollBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    // Initial values: position 0, thumb size 1, range 10, page size 1.
    m_scrollBar->SetScrollbar(0, 1, 10, 1);
    chartSizer->Add(m_scrollBar, 0, wxEXPAND, 0);

    auto* sideSizer = new wxBoxSizer(wxVERTICAL);
    rootSizer->Add(sideSizer, 0, wxBOTTOM | wxRIGHT | wxEXPAND, 5);

    m_sideBook = new wxSimplebook(this, wxID_ANY, wxDefaultPosition, wxSize(325, -1));
    // Pages change without an animation effect.
    m_sideBook->SetEffect(wxSHOW_EFFECT_NONE);
    // The minimum size keeps the side book 325 pixels wide when the panel shrinks.
    m_sideBook->SetMinSize(wxSize(325, -1));
    sideSizer->Add(m_sideBook, 1, wxEXPAND, 0);

    // The panel takes its sizer's minimum size before it is centred.
    rootSizer->Fit(this);
    Centre(wxBOTH);
}

ChartViewPanelBase::~ChartViewPanelBase() = default;
