/*
 * Each wxWebView gets a client object that filters navigation, queues scripts until the program's
 * page has loaded, and sends scripts to WebKit directly. A load goes through StartLoad, which
 * holds it back until the view's initial about:blank has come. OnLoaded marks the page loaded only
 * when the loaded address matches the expected one, then schedules RunPending. RunScript and
 * WhenLoaded share one queue, m_pending, which is run in order through CallAfter. Evaluate waits
 * for m_inFlight to reach zero and holds the queue with m_evaluating. m_alive is shared with
 * script answers and with waiting loops, and turns false in the destructor so that work outliving
 * the page does nothing.
 */
#include "platform/WebPage.h"

#include "WebKitCalls.h"
#include "platform/WebAddress.h"

#include <chrono>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/webview.h>

namespace {

// How long a synchronous evaluation waits for the scripts sent before it.
constexpr std::chrono::seconds kScriptWait(10);

// Injected into every frame before its own scripts: window.open becomes a
// click on a target="_blank" link, which reaches the program as a new-window
// request. The original cannot be reached again from the page.
const char* const kSafeWindowOpen = R"JS(
(function() {
    var open = function(url) {
        var link = document.createElement('a');
        link.href = (url === undefined || url === null || url === '') ? 'about:blank' : String(url);
        link.target = '_blank';
        link.rel = 'noopener noreferrer';
        link.style.display = 'none';
        var holder = document.body || document.documentElement;
        if (holder) {
            holder.appendChild(link);
            link.click();
            link.remove();
        }
        return null;
    };
    Object.defineProperty(window, 'open', { value: open, writable: false, configurable: false });
})();
)JS";

// Resolves links, "." and ".." through the C library's realpath. An empty string means the path is
// missing or cannot be resolved, and callers treat that as a refusal.
wxString RealPath(const wxString& path)
{
    char resolved[PATH_MAX];
    if(!realpath(path.fn_str(), resolved)) {
        return wxString();
    }
    return wxString(resolved, wxConvFile);
}

// True only for an existing plain file: a folder, a device or a missing path gives false.
bool IsRegularFile(const wxString& path)
{
    struct stat info;
    return stat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

WebPage* WebPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if(!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
        wxLogError("No web engine is available: the page cannot be shown.");
        return nullptr;
    }
    wxWebView* view = wxWebView::New(parent, id, "about:blank", pos, size, wxWebViewBackendDefault, style);
    if(!view) {
        wxLogError("The web view could not be created.");
        return nullptr;
    }
    auto* page = new WebPage(view);
    // The view takes ownership of the page and deletes it with itself, which keeps the `this`
    // captured by the bound handlers valid.
    view->SetClientObject(page);
    return page;
}

WebPage* WebPage::Of(const wxWebView* view)
{
    // dynamic_cast gives null for a view whose client object is absent or of another type.
    return view ? dynamic_cast<WebPage*>(view->GetClientObject()) : nullptr;
}

WebPage::WebPage(wxWebView* view) : m_view(view)
{
    // Injected at document start, so a page's own scripts never see the original window.open.
    m_view->AddUserScript(kSafeWindowOpen, wxWEBVIEW_INJECT_AT_DOCUMENT_START);
    // The view owns this object, so the handlers never outlive it.
    m_view->Bind(wxEVT_WEBVIEW_NAVIGATING, [this](wxWebViewEvent& event) { OnNavigating(event); });
    m_view->Bind(wxEVT_WEBVIEW_NEWWINDOW, [this](wxWebViewEvent& event) { OnNewWindow(event); });
    m_view->Bind(wxEVT_WEBVIEW_LOADED, [this](wxWebViewEvent& event) { OnLoaded(event); });
}

WebPage::~WebPage()
{
    *m_alive = false;
}

bool WebPage::LoadUrl(const wxString& url)
{
    if(!WebAddress::IsWeb(url) && !WebAddress::IsBlank(url)) {
        wxLogWarning("Web page: refused to load \"%s\" (only http, https and about:blank).", url);
        return false;
    }
    // The address is captured by value because the load may run later, from OnLoaded.
    StartLoad(url, [this, url] { m_view->LoadURL(url); });
    return true;
}

bool WebPage::LoadOwnPage(const wxString& folder, const wxString& relativePath)
{
    // Both the folder and the file are resolved before the prefix test, so a link or ".." in
    // relativePath that leads out of the folder fails it. The trailing "/" keeps a sibling such as
    // /pages2 from passing for /pages, and an absolute relativePath is refused outright.
    const wxString root = RealPath(folder);
    const wxString file =
        wxFileName(relativePath).IsAbsolute() ? wxString() : RealPath(folder + "/" + relativePath);
    if(root.empty() || file.empty() || !file.StartsWith(root + "/") || !IsRegularFile(file)) {
        wxLogWarning("Web page: \"%s\" is not a page file inside \"%s\".", relativePath, folder);
        return false;
    }
    const wxString url = WebAddress::FromFilePath(file);
    // Remembered so that MayLoad lets this file: address through OnNavigating; the list only
    // grows.
    m_ownPages.push_back(url);
    StartLoad(url, [this, url] { m_view->LoadURL(url); });
    return true;
}

bool WebPage::SetPage(const wxString& html, const wxString& baseUrl)
{
    if(!WebAddress::IsWeb(baseUrl) && !WebAddress::IsBlank(baseUrl)) {
        wxLogWarning("Web page: refused the base address \"%s\".", baseUrl);
        return false;
    }
    StartLoad(baseUrl, [this, html, baseUrl] { m_view->SetPage(html, baseUrl); });
    return true;
}

void WebPage::RunScript(const wxString& script)
{
    // Sent at once only when nothing queued and no evaluation would have to come first; otherwise
    // the script is queued, keeping its order with WhenLoaded actions.
    if(m_loaded && m_pending.empty() && !m_evaluating) {
        Dispatch(script);
        return;
    }
    m_pending.push_back([this, script] { Dispatch(script); });
}

void WebPage::WhenLoaded(std::function<void()> action)
{
    // The action is queued even when the page is loaded and runs later through ScheduleRun, never
    // inside the caller's own stack.
    m_pending.push_back(std::move(action));
    if(m_loaded) {
        ScheduleRun();
    }
}

bool WebPage::Evaluate(const wxString& script, wxString* output)
{
    // wxYield below can lead back here; a nested call is refused rather than left waiting on
    // itself.
    if(m_evaluating) {
        wxLogDebug("Web page: nested evaluation of \"%s\" refused.", script);
        return false;
    }
    m_evaluating = true;
    // A local copy of the flag outlives the page: an event handled during wxYield may destroy the
    // view and, with it, this object.
    const std::shared_ptr<bool> alive = m_alive;
    const auto deadline = std::chrono::steady_clock::now() + kScriptWait;
    // With two scripts in flight, for example, the loop yields until both answers have come
    // through OnScriptAnswer, each lowering m_inFlight by one. After 10 s it stops waiting and the
    // script is not run.
    while(m_inFlight > 0 && std::chrono::steady_clock::now() < deadline) {
        wxYield();
        if(!*alive) {
            return false;
        }
        wxMilliSleep(1);
    }
    bool done = false;
    if(m_inFlight > 0) {
        wxLogWarning("Web page: earlier scripts did not finish; \"%s\" not run.", script);
    } else {
        done = m_view->RunScript(script, output);
    }
    if(!*alive) {
        return false;
    }
    // Clearing the flag releases the queue that RunScript and RunPending held back during the
    // evaluation.
    m_evaluating = false;
    if(m_loaded && !m_pending.empty()) {
        ScheduleRun();
    }
    return done;
}

wxString WebPage::QuoteScriptText(const wxString& text)
{
    wxString quoted = "\"";
    for(const wxUniChar c : text) {
        const wxUint32 code = c.GetValue();
        switch(code) {
        case '\\':
            quoted += "\\\\";
            break;
        case '"':
            quoted += "\\\"";
            break;
        case '\'':
            quoted += "\\'";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        case 0x2028:
        case 0x2029:
            quoted += wxString::Format("\\u%04X", code);
            break;
        default:
            if(code < 0x20 || code == 0x7F) {
                quoted += wxString::Format("\\u%04X", code);
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

wxString WebPage::ScriptCall(const wxString& function, const std::vector<wxString>& arguments)
{
    wxString call = function + "(";
    for(size_t i = 0; i < arguments.size(); ++i) {
        // ScriptCall("f", {"a", "b"}) gives f("a","b").
        call += (i ? "," : "") + QuoteScriptText(arguments[i]);
    }
    return call + ")";
}

void WebPage::StartLoad(const wxString& expectedUrl, std::function<void()> load)
{
    // m_loaded drops at once, so scripts sent from now on wait for the new page instead of running
    // in the old one.
    m_loaded = false;
    m_expectedUrl = expectedUrl;
    if(m_initialLoaded) {
        load();
    } else {
        // Started now, the view's own about:blank would still report loaded
        // afterwards and pass for this page.
        m_deferredLoad = std::move(load);
    }
}

bool WebPage::MayLoad(const wxString& url) const
{
    // about:srcdoc, the address of frames built from srcdoc, is let through. Any file: address
    // must be one named through LoadOwnPage.
    if(WebAddress::IsWeb(url) || WebAddress::IsBlank(url) || url.Lower() == "about:srcdoc") {
        return true;
    }
    for(const wxString& own : m_ownPages) {
        if(WebAddress::IsSame(url, own)) {
            return true;
        }
    }
    return false;
}

void WebPage::ScheduleRun()
{
    // At most one CallAfter is pending at a time; requests made before it runs are covered by that
    // same RunPending call.
    if(m_runScheduled) {
        return;
    }
    m_runScheduled = true;
    m_view->CallAfter([this] {
        m_runScheduled = false;
        RunPending();
    });
}

namespace {

// One script sent; the answer may come after the view and this page are gone.
struct ScriptAnswer
{
    std::shared_ptr<bool> alive;
    std::function<void(const wxString& error)> done;
};

void OnScriptAnswer(GObject* source, GAsyncResult* result, void* data)
{
    // The unique_ptr takes back the ScriptAnswer released in Dispatch, so it is freed whether or
    // not the page still exists.
    const std::unique_ptr<ScriptAnswer> answer(static_cast<ScriptAnswer*>(data));
    GError* error = nullptr;
    if(WebKitJavascriptResult* value =
           webkit_web_view_run_javascript_finish(reinterpret_cast<WebKitWebView*>(source), result, &error)) {
        webkit_javascript_result_unref(value);
    }
    const wxString message = error ? wxString::FromUTF8(error->message) : wxString();
    if(error) {
        g_error_free(error);
    }
    // When alive is false the page is gone, and done, which captures its `this`, must not be
    // called.
    if(*answer->alive) {
        answer->done(message);
    }
}

} // namespace

void WebPage::Dispatch(const wxString& script)
{
    // Not through wx's asynchronous call: its answer keeps a bare pointer to
    // the view and reaches it even when the view has been destroyed.
    ++m_inFlight;
    // The answer carries a copy of m_alive so that OnScriptAnswer can tell whether the page still
    // exists. It is handed over as a raw pointer and freed there.
    auto answer = std::make_unique<ScriptAnswer>();
    answer->alive = m_alive;
    answer->done = [this](const wxString& error) { OnScriptDone(error); };
    webkit_web_view_run_javascript(static_cast<WebKitWebView*>(m_view->GetNativeBackend()), script.utf8_str(),
                                   nullptr, &OnScriptAnswer, answer.release());
}

void WebPage::RunPending()
{
    const std::shared_ptr<bool> alive = m_alive;
    // The loaded flag is checked on each turn because an action that starts a new load stops the
    // queue until that page has loaded.
    while(m_loaded && !m_evaluating && !m_pending.empty()) {
        // The action is taken off the queue before it runs, so any work it queues lands behind the
        // remaining entries.
        std::function<void()> action = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
        action();
        if(!*alive) {
            return; // the action closed the view
        }
    }
}

void WebPage::OnNavigating(wxWebViewEvent& event)
{
    // Skip lets the navigation go on; Veto stops it.
    if(MayLoad(event.GetURL())) {
        event.Skip();
        return;
    }
    wxLogWarning("Web page: refused to load \"%s\".", event.GetURL());
    event.Veto();
}

void WebPage::OnNewWindow(wxWebViewEvent& event)
{
    wxLogDebug("Web page: new-window request for \"%s\" (not opened).", event.GetURL());
    // The event is skipped so that the program's other handlers get the request; this object opens
    // no window itself.
    event.Skip();
}

void WebPage::OnLoaded(wxWebViewEvent& event)
{
    event.Skip();
    // The first loaded event is the view's own about:blank. A load asked for before it starts now,
    // and that event is not taken for the new page.
    if(!m_initialLoaded) {
        m_initialLoaded = true;
        if(m_deferredLoad) {
            std::function<void()> load = std::move(m_deferredLoad);
            m_deferredLoad = nullptr;
            load();
            return;
        }
    }
    // Only the first event with the expected address counts; loaded events for other addresses
    // leave the page not loaded.
    if(!m_loaded && WebAddress::IsSame(event.GetURL(), m_expectedUrl)) {
        m_loaded = true;
        ScheduleRun();
    }
}

void WebPage::OnScriptDone(const wxString& error)
{
    // Each answer matches one increment in Dispatch, and Evaluate waits for this count to reach
    // zero.
    --m_inFlight;
    if(!error.empty()) {
        wxLogDebug("Web page: a script failed: %s", error);
    }
}
