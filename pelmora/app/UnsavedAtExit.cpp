#include "UnsavedAtExit.h"

#include <fstream>
#include <functional>
#include <string>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {
// The whole text, or false. Not through the settings files' layer (its
// failures are what is kept here), nor through wxFFile, whose Close after a
// failed flush (a full disk) leaves the stream to be closed a second time.
bool WriteWhole(const wxString& path, const wxString& contents)
{
    std::ofstream file(static_cast<const char*>(path.fn_str()), std::ios::binary | std::ios::trunc);
    const wxScopedCharBuffer bytes = contents.utf8_str();
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.length()));
    file.close(); // the flush that a full disk refuses
    return !file.fail();
}
} // namespace

UnsavedAtExit::UnsavedAtExit(const wxString& userDataDir) : m_userDataDir(userDataDir) {}

wxArrayString UnsavedAtExit::Places() const
{
    wxArrayString places;
    places.Add(wxFileName(m_userDataDir, "unsaved-at-exit.txt").GetFullPath());
    const size_t key = std::hash<std::string>()(m_userDataDir.utf8_string());
    places.Add(
        wxFileName(wxFileName::GetTempDir(), wxString::Format("pelmora-unsaved-%zx.txt", key)).GetFullPath());
    return places;
}

bool UnsavedAtExit::Keep(const wxArrayString& texts) const
{
    wxString contents;
    for(wxString text : texts) {
        text.Replace("\n", " ");
        contents << text << "\n";
    }
    for(const wxString& place : Places()) {
        if(WriteWhole(place, contents)) {
            return true;
        }
        if(wxFileName::FileExists(place)) {
            wxRemoveFile(place); // what a full disk took of it
        }
    }
    return false;
}

wxArrayString UnsavedAtExit::Take() const
{
    wxArrayString texts;
    for(const wxString& place : Places()) {
        wxString contents;
        wxFFile file;
        if(!wxFileName::FileExists(place) || !file.Open(place, "r") || !file.ReadAll(&contents, wxConvUTF8)) {
            continue;
        }
        file.Close();
        wxRemoveFile(place);
        for(const wxString& text : wxSplit(contents, '\n', '\0')) {
            if(!text.empty() && texts.Index(text) == wxNOT_FOUND) {
                texts.Add(text);
            }
        }
    }
    return texts;
}
