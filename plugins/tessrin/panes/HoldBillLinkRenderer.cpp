/*
 * Draws the hold-detail list's link cells: a summary row's account value paints that cell's slice
 * of the account's band in place of a link, while a bill row gets the band's rule under the
 * ordinary hyperlink.
 */
#include "panes/HoldBillLinkRenderer.h"

#include "db/user_Account.h"
#include "panes/SummaryBand.h"

#include <pelmora/pmDataViewCtrl.h>

bool HoldBillLinkRenderer::Render(wxRect cell, wxDC* dc, int state)
{
    wxVariant value;
    GetValue(value);
    wxDataViewColumn* column = GetOwner();
    auto* ctrl = column ? dynamic_cast<pmDataViewCtrl*>(column->GetOwner()) : nullptr;
    if(!value.IsNull() && value.GetType() == "void*" && value.GetVoidPtr() && ctrl) {
        SummaryBand::Paint(*dc, cell, *ctrl, *column, *static_cast<const user_Account*>(value.GetVoidPtr()));
        return true;
    }
    if(ctrl) {
        SummaryBand::PaintRule(*dc, cell, *ctrl, *column);
    }
    return pmDataViewHyperlinkRenderer::Render(cell, dc, state);
}
