// Web views made through WebPage, against WebKit under Xvfb: window.open
// does not abort the process, script calls wait for the program's page,
// arguments arrive intact, and only allowed addresses load.
#include "EventPump.h"
#include "LoopbackHttpServer.h"
#include "ScratchFolder.h"
#include "platform/WebAddress.h"
#include "platform/WebPage.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/weakref.h>
#include <wx/webview.h>

extern "C" {
// GLib's weak-reference call is declared here against an opaque GObject, so the last test can
// learn when the engine's native view object is finalized without taking in GLib's headers.
typedef struct _GObject GObject;
void g_object_weak_ref(GObject* object, void (*notify)(void* data, GObject* gone), void* data);
}

namespace {

// A page that records the calls it gets; "name" tells pages apart.
std::string RecordingPage(const std::string& name, const std::string& body = "")
{
    // The page's record() appends "name:value" to window.records, so a test can tell which
    // document got a call and in what order: RecordingPage("html") followed by record("first")
    // leaves "html:first". store() keeps only the last value in window.stored.
    return "<html><head><meta charset='utf-8'><title>" + name +
           "</title><script>window.records = []; function record(v) { window.records.push('" + name +
           ":' + v); } function store(v) { window.stored = v; }</script></head><body>" + body +
           "</body></html>";
}

// Undoes percent-encoding on the UTF-8 bytes and only then decodes those bytes as UTF-8, so a
// character spread over several %XX escapes comes back whole; "a%20b" gives "a b".
wxString Unescape(const wxString& text)
{
    const std::string bytes = text.utf8_string();
    std::string out;
    for(size_t i = 0; i < bytes.size(); ++i) {
        // A '%' with fewer than two characters after it is copied unchanged.
        if(bytes[i] == '%' && i + 2 < bytes.size()) {
            out += static_cast<char>(std::stoi(bytes.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += bytes[i];
        }
    }
    return wxString::FromUTF8(out);
}

// Each test gets a loopback HTTP server and a shown frame that records every new-window request
// and every navigation that reaches it.
class WebPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // "/page" is titled by its "name" parameter, defaulting to "http", and holds a
        // target=_blank link, two window.open buttons and an empty iframe for the first test to
        // click from script.
        m_server.server().Get("/page", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(
                RecordingPage(request.has_param("name") ? request.get_param_value("name") : "http",
                              "<a id=blank target=_blank href='/other?x=1'>other</a>"
                              "<button id=open onclick=\"window.open('/popup?q=1')\">open</button>"
                              "<button id=bare onclick='window.open()'>bare</button>"
                              "<iframe id=frame src='about:blank'></iframe>"),
                "text/html; charset=utf-8");
        });
        // One request per connection: a kept-alive one would hold the server's stop for seconds.
        m_server.server().set_keep_alive_max_count(1);
        m_server.Start();
        m_frame = new wxFrame(nullptr, wxID_ANY, "web page test", wxDefaultPosition, wxSize(600, 400));
        // newWindows holds the address of each new-window request that travels up from a view to
        // the frame.
        m_frame->Bind(wxEVT_WEBVIEW_NEWWINDOW,
                      [this](wxWebViewEvent& event) { newWindows.push_back(event.GetURL()); });
        // Only navigations the page lets through travel up to the frame.
        m_frame->Bind(wxEVT_WEBVIEW_NAVIGATING,
                      [this](wxWebViewEvent& event) { allowed.push_back(event.GetURL()); });
        m_frame->Show();
        // Counted after Show, so the fixture's own frame is included and any extra top-level
        // window changes the count.
        m_topLevelWindows = wxTopLevelWindows.size();
    }
    // Views made on the frame are its children and go when it is destroyed.
    void TearDown() override { m_frame->Destroy(); }

    WebPage* NewPage()
    {
        // The view is parented in the fixture's frame.
        WebPage* page = WebPage::Create(m_frame);
        EXPECT_NE(nullptr, page);
        if(page) {
            // committed gets the address of every finished navigation of this view; Skip lets the
            // event go on to any other handlers.
            page->GetView()->Bind(wxEVT_WEBVIEW_NAVIGATED, [this](wxWebViewEvent& event) {
                committed.push_back(event.GetURL());
                event.Skip();
            });
        }
        return page;
    }
    static bool WaitLoaded(WebPage* page)
    {
        // Pumps events for at most 15 s and returns whether the page reported itself loaded.
        return PumpUntil([page] { return page->IsLoaded(); }, std::chrono::milliseconds(15000));
    }
    static wxString Evaluate(WebPage* page, const wxString& script)
    {
        wxString result;
        // A failed evaluation is recorded as a test failure that names the script, and an empty
        // string is returned.
        EXPECT_TRUE(page->Evaluate(script, &result)) << script.utf8_string();
        return result;
    }
    // Gives "" before any call and "html:first|html:second" after two.
    static wxString Records(WebPage* page) { return Evaluate(page, "window.records.join('|')"); }
    // Matches substrings, so "b.html" is found in any address that contains it.
    static bool AnyContains(const std::vector<wxString>& urls, const wxString& part)
    {
        for(const wxString& url : urls) {
            if(url.Contains(part)) {
                return true;
            }
        }
        return false;
    }
    bool Committed(const wxString& part) const { return AnyContains(committed, part); }
    bool Allowed(const wxString& part) const { return AnyContains(allowed, part); }
    wxString Url(const std::string& path) const { return wxString::FromUTF8(m_server.Url(path)); }

    LoopbackHttpServer m_server;
    wxFrame* m_frame = nullptr;
    size_t m_topLevelWindows = 0;
    std::vector<wxString> newWindows;
    std::vector<wxString> committed;
    std::vector<wxString> allowed;
};

TEST_F(WebPageTest, WindowOpenFromAnyFrameArrivesAsNewWindowRequestAndNothingOpens)
{
    WebPage* page = NewPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page, WebPage::Of(page->GetView()));
    ASSERT_TRUE(page->LoadUrl(Url("/page")));
    ASSERT_TRUE(WaitLoaded(page));

    // Each case pairs a script with the address the new-window request must carry: a button, a
    // direct call to a foreign address, window.open() without arguments (arriving as about:blank),
    // calls from an existing iframe and from one added after load, and a target=_blank link.
    const struct
    {
        const char* script; // run as the user's action
        std::string expected;
    } cases[] = {
        {"document.getElementById('open').click()", m_server.Url("/popup?q=1")},
        {"window.open('https://bank.example/sign?acc=11')", "https://bank.example/sign?acc=11"},
        {"document.getElementById('bare').click()", "about:blank"},
        {"document.getElementById('frame').contentWindow.open('http://order.tessrin.invalid/?direction=b')",
         "http://order.tessrin.invalid/?direction=b"},
        {"var f = document.createElement('iframe'); document.body.appendChild(f); "
         "f.contentWindow.open('http://order.tessrin.invalid/?late=1')",
         "http://order.tessrin.invalid/?late=1"},
        {"document.getElementById('blank').click()", m_server.Url("/other?x=1")},
    };
    for(const auto& c : cases) {
        // Cleared each time, so front() is this case's first request.
        newWindows.clear();
        Evaluate(page, c.script);
        ASSERT_TRUE(PumpUntil([this] { return !newWindows.empty(); }, std::chrono::milliseconds(10000)))
            << c.script;
        EXPECT_EQ(wxString::FromUTF8(c.expected), newWindows.front()) << c.script;
    }
    // Script gets null back from window.open, so the page never holds a new window.
    EXPECT_EQ("null", Evaluate(page, "String(window.open('http://order.tessrin.invalid/?x'))"));
    // window.open is expected to stay a function even after the page deletes and reassigns it.
    EXPECT_EQ("function", Evaluate(page, "delete window.open; window.open = 1; typeof window.open"));
    // None of the cases navigated the page itself away from /page.
    EXPECT_TRUE(WebAddress::IsSame(Url("/page"), page->GetView()->GetCurrentURL()));
    // No top-level window was added.
    EXPECT_EQ(m_topLevelWindows, wxTopLevelWindows.size()) << "a window was opened";
}

TEST_F(WebPageTest, ScriptCallsBeforeLoadRunInOrderOnTheProgramsPageNotOnAboutBlank)
{
    // own.html is written into a scratch folder for LoadOwnPage, which takes a folder and a file
    // name.
    ScratchFolder folder;
    wxFFile(folder.File("own.html"), "w").Write(wxString::FromUTF8(RecordingPage("own")));
    // Each case loads the program's page differently: as HTML text, from the server, or as a named
    // file.
    const struct
    {
        const char* name;
        std::function<bool(WebPage*)> load;
    } cases[] = {
        {"html", [](WebPage* p) { return p->SetPage(wxString::FromUTF8(RecordingPage("html"))); }},
        {"http", [this](WebPage* p) { return p->LoadUrl(Url("/page?name=http")); }},
        {"own", [&folder](WebPage* p) { return p->LoadOwnPage(folder.Path(), "own.html"); }},
    };
    for(const auto& c : cases) {
        WebPage* page = NewPage();
        ASSERT_TRUE(page);
        // After the view has begun its own about:blank, before that has loaded.
        bool started = false;
        // Set once the view has started its own initial navigation.
        page->GetView()->Bind(wxEVT_WEBVIEW_NAVIGATING, [&started](wxWebViewEvent& event) {
            started = true;
            event.Skip();
        });
        // Waiting for that navigation puts the load below in the window where a queued call could
        // land on about:blank.
        ASSERT_TRUE(PumpUntil([&] { return started; }, std::chrono::milliseconds(10000)));
        ASSERT_TRUE(c.load(page)) << c.name;
        bool actionRan = false;
        // Calls and the WhenLoaded action are queued before the load finishes; they must run on
        // the loaded page in order: first, second, then the action's own call.
        page->RunScript(WebPage::ScriptCall("record", {"first"}));
        page->WhenLoaded([&] {
            actionRan = true;
            page->RunScript(WebPage::ScriptCall("record", {"from action"}));
        });
        page->RunScript(WebPage::ScriptCall("record", {"second"}));
        // Nothing must have run yet, or the ordering check below would prove nothing.
        EXPECT_FALSE(page->IsLoaded());
        ASSERT_TRUE(WaitLoaded(page)) << c.name;
        ASSERT_TRUE(PumpUntil([&] { return actionRan; }, std::chrono::milliseconds(5000))) << c.name;
        const wxString name = c.name;
        // For "http" this is "http:first|http:second|http:from action".
        const wxString expected = name + ":first|" + name + ":second|" + name + ":from action";
        EXPECT_TRUE(PumpUntil([&] { return Records(page) == expected; }, std::chrono::milliseconds(5000)))
            << c.name << ": " << Records(page).utf8_string();

        // A new page: calls made before it has loaded go to it, not to the old one.
        ASSERT_TRUE(page->LoadUrl(Url("/page?name=next")));
        // Queued while the new page loads; finding only "next:third" shows it ran on the fresh
        // document and that no earlier records carried over.
        page->RunScript(WebPage::ScriptCall("record", {"third"}));
        ASSERT_TRUE(WaitLoaded(page));
        EXPECT_TRUE(PumpUntil([&] { return Records(page) == "next:third"; }, std::chrono::milliseconds(5000)))
            << Records(page).utf8_string();
        // The next case starts with a fresh view; the fixture's frame stays.
        page->GetView()->Destroy();
    }
}

TEST_F(WebPageTest, ArgumentsWithQuotesLineBreaksAndBackslashesArriveIntact)
{
    WebPage* page = NewPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->SetPage(wxString::FromUTF8(RecordingPage("args"))));
    // Double and single quotes, CR/LF and tab, a trailing backslash, a backslash before a comma,
    // the script line and paragraph separators U+2028 and U+2029, non-ASCII text holding
    // "</script>", text shaped to close the call and set the title, and the empty string.
    const wxString texts[] = {
        "He said \"buy\" and 'sell'",
        "two\nlines\r\nand\ttab",
        "C:\\rc\\binaryop\\",
        "60 s\\,1 min,5 min",
        wxString("sep") + wxUniChar(0x2028) + "ara" + wxUniChar(0x2029) + "tors",
        wxString::FromUTF8("白银 \"Ag\" \\ </script>"),
        "\");document.title='owned';(\"",
        "",
    };
    // All sixteen calls are queued before the page has loaded; storedCount counts the increments
    // that ran.
    for(const wxString& text : texts) {
        page->RunScript(WebPage::ScriptCall("store", {text}));
        page->RunScript("window.storedCount = (window.storedCount || 0) + 1");
    }
    ASSERT_TRUE(WaitLoaded(page));
    // Eight is the number of texts, one increment per text.
    ASSERT_TRUE(PumpUntil([&] { return Evaluate(page, "String(window.storedCount)") == "8"; },
                          std::chrono::milliseconds(5000)));
    // The page's own title is unchanged, so no argument was run as script.
    EXPECT_EQ("args", Evaluate(page, "document.title")) << "an argument ran as script";
    for(const wxString& text : texts) {
        // After loading, each text is stored alone and read back percent-encoded, then decoded
        // here, so the comparison is on the exact characters the page holds.
        page->RunScript(WebPage::ScriptCall("store", {text}));
        ASSERT_TRUE(
            PumpUntil([&] { return Unescape(Evaluate(page, "encodeURIComponent(window.stored)")) == text; },
                      std::chrono::milliseconds(5000)))
            << text.utf8_string();
    }
}

TEST_F(WebPageTest, OnlyWebAddressesAboutBlankAndNamedOwnPagesLoad)
{
    ScratchFolder root;
    // Named pages live in rc; secret.html sits outside it.
    wxMkdir(root.File("rc"));
    wxFFile(root.File("rc/a.html"), "w")
        .Write(wxString::FromUTF8(
            RecordingPage("a", "<iframe id=f1></iframe><iframe id=f2></iframe><iframe id=f3></iframe>")));
    wxFFile(root.File("rc/b.html"), "w").Write(wxString::FromUTF8(RecordingPage("b")));
    wxFFile(root.File("rc/c.html"), "w").Write(wxString::FromUTF8(RecordingPage("c")));
    wxFFile(root.File("secret.html"), "w").Write(wxString::FromUTF8(RecordingPage("secret")));
    // link.html inside rc points at the file outside it.
    ASSERT_EQ(0, symlink(root.File("secret.html").fn_str(), root.File("rc/link.html").fn_str()));

    WebPage* page = NewPage();
    ASSERT_TRUE(page);
    {
        // Silences the log messages of the refused loads.
        wxLogNull quiet;
        // Refused: a file address, javascript:, data:, HTML with a file base, a name that climbs
        // out of rc, a symlink leaving rc, an absolute path, a missing file and an empty name.
        EXPECT_FALSE(page->LoadUrl("file://" + root.File("secret.html")));
        EXPECT_FALSE(page->LoadUrl("javascript:document.title='x'"));
        EXPECT_FALSE(page->LoadUrl("data:text/html,<b>x</b>"));
        EXPECT_FALSE(page->SetPage("<b>x</b>", "file:///"));
        EXPECT_FALSE(page->LoadOwnPage(root.File("rc"), "../secret.html"));
        EXPECT_FALSE(page->LoadOwnPage(root.File("rc"), "link.html"));
        EXPECT_FALSE(page->LoadOwnPage(root.File("rc"), root.File("rc/a.html")));
        EXPECT_FALSE(page->LoadOwnPage(root.File("rc"), "missing.html"));
        EXPECT_FALSE(page->LoadOwnPage(root.File("rc"), ""));
    }
    ASSERT_TRUE(page->LoadOwnPage(root.File("rc"), "a.html"));
    ASSERT_TRUE(WaitLoaded(page));
    {
        // The page asks for a file the program never named, and for other
        // schemes; a last frame asks for a web page. Requests are decided in
        // order and only allowed ones reach the frame, so once the last has
        // arrived the others were refused.
        wxLogNull quiet;
        Evaluate(page, "document.getElementById('f1').src = 'b.html';"
                       "document.getElementById('f2').src = 'data:text/html,<title>data</title>';"
                       "document.getElementById('f3').src = '" +
                           Url("/page?name=last") + "';");
        ASSERT_TRUE(PumpUntil([this] { return Allowed("name=last"); }, std::chrono::milliseconds(10000)));
    }
    EXPECT_FALSE(Allowed("b.html"));
    EXPECT_FALSE(Allowed("data:"));
    // The named page itself did reach the frame.
    EXPECT_TRUE(Allowed("/rc/a.html"));

    // A second named file in the same folder loads as well.
    ASSERT_TRUE(page->LoadOwnPage(root.File("rc"), "c.html"));
    ASSERT_TRUE(WaitLoaded(page));
    EXPECT_EQ("c", Evaluate(page, "document.title"));
    // Only the two named pages ever finished loading; neither the frame's b.html nor the secret
    // file did.
    EXPECT_TRUE(Committed("/rc/a.html"));
    EXPECT_TRUE(Committed("/rc/c.html"));
    EXPECT_FALSE(Committed("b.html"));
    EXPECT_FALSE(Committed("secret"));

    // A named page may be loaded again, by the program or the page.
    committed.clear();
    // The page reloads itself; clearing committed first makes the wait see only this reload.
    Evaluate(page, "location.reload()");
    ASSERT_TRUE(PumpUntil([this] { return Committed("/rc/c.html"); }, std::chrono::milliseconds(10000)));
}

} // namespace

TEST_F(WebPageTest, AViewThatGoesWhileItsScriptsRunIsNeverReachedByTheirAnswers)
{
    // An answer that reached the destroyed view or page would be a use after
    // free for the address sanitizer; the engine lets the view go after them.
    for(const std::string goes : {"its panel", "its frame, the top window", "the view"}) {
        const bool frame = goes == "its frame, the top window";
        // Only the frame case builds its own top-level window; the others put a panel in the
        // fixture's frame.
        wxWindow* holder =
            frame ? static_cast<wxWindow*>(new wxFrame(nullptr, wxID_ANY, "own")) : new wxPanel(m_frame);
        holder->Show();
        // Makes the destroyed frame the application's top window in that case and puts the
        // fixture's frame back otherwise.
        wxTheApp->SetTopWindow(frame ? holder : m_frame);
        WebPage* page = WebPage::Create(holder);
        ASSERT_TRUE(page && page->SetPage("<html><body>busy</body></html>") && WaitLoaded(page)) << goes;
        bool released = false;
        // released turns true when the engine finalizes its native view object.
        g_object_weak_ref(
            static_cast<GObject*>(page->GetView()->GetNativeBackend()),
            [](void* flag, GObject*) { *static_cast<bool*>(flag) = true; }, &released);
        // A 300 ms busy loop keeps this answer pending while the window goes; the call after it
        // fails in the page, so an error answer is pending too.
        page->RunScript("var end = Date.now() + 300; while(Date.now() < end) {} 1;");
        page->RunScript("undefinedFunction()");
        // The weak reference turns null once the window is gone.
        const wxWeakRef<wxWindow> gone(goes == "the view" ? static_cast<wxWindow*>(page->GetView()) : holder);
        gone->Destroy();
        // Both the wx window and the native object must be gone, so every pending answer has come
        // back by then.
        EXPECT_TRUE(PumpUntil([&] { return !gone && released; }, std::chrono::milliseconds(15000))) << goes;
        if(goes == "the view") {
            // In the view case the panel outlives the view and is removed here.
            holder->Destroy();
        }
    }
    wxTheApp->SetTopWindow(m_frame);
}
