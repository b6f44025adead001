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
    const wxRect area(cell.x + xoffset, cell.y, cell.width - xoffset, cell.height);
    if(!dc || !ctrl ||
       !m_layouts->Draw(*dc, ctrl->GtkGetTreeView(), GtkGetTextRenderer(), text, area, GetAttr(), state)) {
        wxDataViewCustomRenderer::RenderText(text, xoffset, cell, dc, state);
    }
}

void pmDataViewTextRenderer::EnableEllipsize(wxEllipsizeMode mode)
{
    wxDataViewCustomRenderer::EnableEllipsize(mode);
    m_layouts->Recheck();
}

wxSize pmDataViewTextRenderer::GetSize() const
{
    // Even an empty cell keeps the height of a line of text.
    return GetTextExtent(m_text.empty() ? wxString(" ") : m_text);
}

wxString pmDataViewTextRenderer::ValueText(const wxVariant& value)
{
    if(value.IsNull()) {
        return wxString();
    }
    const wxString type = value.GetType();
    if(type == "string") {
        return value.GetString();
    }
    if(type == "arrstring") {
        return wxJoin(value.GetArrayString(), ' ', '\0');
    }
    if(type == "double") {
        return wxString::Format("%.2f", value.GetDouble());
    }
    if(type == "void*") {
        return wxString();
    }
    if(type == "datetime") {
        const wxDateTime time = value.GetDateTime();
        return time.IsValid() ? time.Format("%Y-%m-%d %H:%M:%S") : wxString();
    }
    return value.MakeString(); // long, longlong, ulonglong, bool
}

bool pmDataViewTextRenderer::IsTextType(const wxString& variantType)
{
    static const char* const kTypes[] = {"string", "arrstring", "long",  "longlong", "ulonglong",
                                         "double", "bool",      "void*", "datetime"};
    for(const char* type : kTypes) {
        if(variantType == type) {
            return true;
        }
    }
    return false;
}
