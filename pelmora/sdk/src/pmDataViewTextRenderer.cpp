/*
 * Shows any of nine variant types as a single line of text, computed once in SetValue by
 * ValueText. Drawing is offered first to CellTextLayouts on the GTK tree view. It falls back to
 * the base text rendering when there is no device context or control, or when the layouts decline.
 * IsTextType also decides which types the hyperlink renderer accepts.
 */
#include "pelmora/pmDataViewTextRenderer.h"

#include "CellTextLayouts.h"

#include <wx/datetime.h>

pmDataViewTextRenderer::pmDataViewTextRenderer(const wxString& varianttype, wxDataViewCellMode mode,
                                               int align)
    : wxDataViewCustomRenderer(varianttype, mode, align), m_layouts(std::make_unique<CellTextLayouts>())
{}

pmDataViewTextRenderer::~pmDataViewTextRenderer() = default;

bool pmDataViewTextRenderer::SetValue(const wxVariant& value)
{
    m_value = value;
    m_text = ValueText(value);
    return true;
}

bool pmDataViewTextRenderer::GetValue(wxVariant& value) const
{
    value = m_value;
    return true;
}

bool pmDataViewTextRenderer::IsCompatibleVariantType(const wxString& variantType) const
{
    return IsTextType(variantType);
}

bool pmDataViewTextRenderer::Render(wxRect cell, wxDC* dc, int state)
{
    RenderBackground(dc, cell);
    RenderText(m_text, 0, cell, dc, state);
    return true;
}

void pmDataViewTextRenderer::RenderText(const wxString& text, int xoffset, wxRect cell, wxDC* dc, int state)
{
    wxDataViewColumn* column = GetOwner();
    wxDataViewCtrl* ctrl = column ? column->GetOwner() : nullptr;
    // The text area is shifted right by xoffset and narrowed by the same amount.
    const wxRect area(cell.x + xoffset, cell.y, cell.width - xoffset, cell.height);
    if(!dc || !ctrl ||
       !m_layouts->Draw(*dc, ctrl->GtkGetTreeView(), GtkGetTextRenderer(), text, area, GetAttr(), state)) {
        wxDataViewCustomRenderer::RenderText(text, xoffset, cell, dc, state);
    }
}

void pmDataViewTextRenderer::EnableEllipsize(wxEllipsizeMode mode)
{
    wxDataViewCustomRenderer::EnableEllipsize(mode);
    // The layouts are told after the ellipsize mode changes.
    m_layouts->Recheck();
}

wxSize pmDataViewTextRenderer::GetSize() const
{
    // Even an empty cell keeps the height of a line of text.
    return GetTextExtent(m_text.empty() ? wxString(" ") : m_text);
}

namespace {
// The type names compared with every cell's value: made once, since a
// comparison with a literal converts the literal first.
const wxString& TypeName(int index)
{
    static const wxString kNames[] = {"string", "arrstring", "double",    "void*", "datetime",
                                      "long",   "longlong",  "ulonglong", "bool"};
    return kNames[index];
}
enum { kString, kArrString, kDouble, kVoidPtr, kDateTime, kTypeNames = 9 };
} // namespace

// A double shows two decimals, so 3.14159 gives "3.14". {"a","b"} joins to "a b", the '\0' turning
// off escaping. void* and invalid dates give an empty string.
wxString pmDataViewTextRenderer::ValueText(const wxVariant& value)
{
    if(value.IsNull()) {
        return wxString();
    }
    const wxString type = value.GetType();
    if(type == TypeName(kString)) {
        return value.GetString();
    }
    if(type == TypeName(kArrString)) {
        return wxJoin(value.GetArrayString(), ' ', '\0');
    }
    if(type == TypeName(kDouble)) {
        return wxString::Format("%.2f", value.GetDouble());
    }
    if(type == TypeName(kVoidPtr)) {
        return wxString();
    }
    if(type == TypeName(kDateTime)) {
        const wxDateTime time = value.GetDateTime();
        return time.IsValid() ? time.Format("%Y-%m-%d %H:%M:%S") : wxString();
    }
    return value.MakeString(); // long, longlong, ulonglong, bool
}

bool pmDataViewTextRenderer::IsTextType(const wxString& variantType)
{
    // kTypeNames is the count of entries in kNames, so every listed type is checked.
    for(int i = 0; i < kTypeNames; ++i) {
        if(variantType == TypeName(i)) {
            return true;
        }
    }
    return false;
}
