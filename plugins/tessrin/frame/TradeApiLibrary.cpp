/*
 * Loads a trade API library by bare name from the host's folders and binds its five exports in a
 * fixed chain. It then runs the library's global init and makes the client object against which
 * the trade and market-data objects are later created. Load keeps a library already loaded under
 * the same name. On any other failure it drops everything and leaves a reason in m_error. Unload
 * undoes the steps in reverse: the client object is released, the library is uninitialised, the
 * entry points are cleared and the library is detached.
 */
#include "frame/TradeApiLibrary.h"

#include <pelmora/clDynamicLibrary.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace {
// The address of an export; null when the library lacks it.
template <class Function> Function BindSymbol(clDynamicLibrary& library, const char* name)
{
    // The found flag, not the address, decides whether the export is there.
    bool found = false;
    void* address = library.GetSymbol(name, &found);
    return found ? reinterpret_cast<Function>(address) : nullptr;
}
} // namespace

TradeApiLibrary::TradeApiLibrary() = default;

TradeApiLibrary::~TradeApiLibrary()
{
    Unload();
}

bool TradeApiLibrary::Load(const wxString& name)
{
    m_error.clear();
    // Loading the name already loaded keeps the library and its client object, returning at once
    // with m_error cleared.
    if(m_library && m_library->IsLoaded() && m_libraryName == name) {
        return true;
    }
    Unload();
    m_libraryName = name;
    m_library = std::make_unique<clDynamicLibrary>();
    // The name comes from a file: a path in it would load code from anywhere.
    if(!clDynamicLibrary::IsBareName(name)) {
        wxLogWarning("Trade API library \"%s\" refused: the server list may name only a library file of "
                     "the program's own folder",
                     name);
        m_error = _("The server list may name only a library file of the program's own folder.");
    }
    bool bound = m_library->LoadFromHostFolders(name);
    const char* missing = nullptr; // the first export not found
    if(bound) {
        // Each export is bound only if the one before it was. `missing` is set to the name about
        // to be tried, so after a failure it names the first export not found.
        m_globalInit = BindSymbol<GlobalInitFn>(*m_library, missing = "GlobalInit");
        m_globalUnInit =
            m_globalInit ? BindSymbol<GlobalUnInitFn>(*m_library, missing = "GlobalUnInit") : nullptr;
        m_createClientApi =
            m_globalUnInit ? BindSymbol<CreateClientApiFn>(*m_library, missing = "CreateClientApi") : nullptr;
        m_createTradeApi = m_createClientApi
                               ? BindSymbol<CreateTradeApiFn>(*m_library, missing = "CreateTradeApi")
                               : nullptr;
        m_createMDApi =
            m_createTradeApi ? BindSymbol<CreateMDApiFn>(*m_library, missing = "CreateMDApi") : nullptr;
        // Because of the chain, bound stays true only when all five exports were found.
        bound = m_createMDApi != nullptr;
    }
    if(!bound) {
        wxLogDebug("Trade API library \"%s\": %s", name, m_library->GetError());
        // A message set earlier in this call is kept over the library's own error text.
        if(m_error.empty()) {
            m_error =
                missing ? wxString::Format(_("It has no entry point %s."), missing) : m_library->GetError();
        }
        // Nothing of a half-bound library is kept: a later request for the
        // same name loads it afresh.
        ClearEntryPoints();
        m_library.reset();
        m_libraryName.clear();
        return false;
    }
    // Init runs before the client object is made. Unload calls the uninit export whenever it is
    // bound.
    m_globalInit();
    m_clientApi = m_createClientApi();
    if(!m_clientApi) {
        // Unload clears the entry points and detaches the library before the reason is set, so the
        // reason survives it.
        Unload();
        m_error = _("It made no client object.");
        return false;
    }
    return true;
}

void TradeApiLibrary::Unload()
{
    // The client object goes before the global uninit, the reverse of the order Load made them in.
    if(m_clientApi) {
        m_clientApi->Release();
        m_clientApi = nullptr;
    }
    if(m_globalUnInit) {
        m_globalUnInit();
    }
    ClearEntryPoints();
    if(m_library) {
        m_library->Detach();
        m_library.reset();
    }
    m_libraryName.clear();
}

CTradeApi* TradeApiLibrary::CreateTradeApi(CTradeApiCallback* callback, const char* login)
{
    // Null when no library is bound, since the entry point is cleared along with it.
    return m_createTradeApi ? m_createTradeApi(m_clientApi, callback, login, 0) : nullptr;
}

CMDApi* TradeApiLibrary::CreateMDApi(CMDApiCallback* callback, const char* login)
{
    return m_createMDApi ? m_createMDApi(m_clientApi, callback, login, 0) : nullptr;
}

void TradeApiLibrary::ClearEntryPoints()
{
    m_globalInit = nullptr;
    m_globalUnInit = nullptr;
    m_createClientApi = nullptr;
    m_createTradeApi = nullptr;
    m_createMDApi = nullptr;
}
