// The history frame and its two bars under a display: a test-only page over a
// loopback report server, paged as a trader pages.
#include "EventPump.h"
#include "ReportStubServer.h"
#include "TestReportPage.h"
#include "common/ServerInfo.h"

#include <gtest/gtest.h>
#include <memory>
#include <pelmora/JobQueueSingleton.h>
#include <wx/frame.h>

using Json = ReportStubServer::Json;

namespace {
// The queue's workers are wx threads: stop them while wx is still up.
class JobQueueRelease : public ::testing::Environment
{
public:
    // Registered at static initialisation, so Release runs after the last test.
    void TearDown() override { JobQueueSingleton::Release(); }
};
::testing::Environment* const g_queueRelease = ::testing::AddGlobalTestEnvironment(new JobQueueRelease);

// A window with one test page asking the given report servers.
class PageWindow
{
public:
    // Builds a server record named Demo holding the given report servers; without a conditions
    // callback the page sends userId "1001" and always proceeds.
    explicit PageWindow(const std::vector<std::string>& servers,
                        TestReportPage::Conditions conditions = nullptr)
    {
        m_server.name = "Demo";
        for(const auto& server : servers) {
            m_server.history.Add(server);
        }
        if(!conditions) {
            conditions = [](JSONElement& root) {
                root.addProperty("userId", "1001");
                return true;
            };
        }
        m_frame = new wxFrame(nullptr, wxID_ANY, "history", wxDefaultPosition, wxSize(900, 500));
        page = new TestReportPage(m_frame, "closebill", conditions);
        // The server source hands out the address of m_server, which lives as long as this window.
        page->SetServerSource([this] { return &m_server; }, [] { return 0; });
        m_frame->Show();
        // Lets the frame show and lay out before a test drives it.
        PumpFor(std::chrono::milliseconds(20));
    }
    ~PageWindow()
    {
        // Destroy is deferred by wx; pumping lets the frame and page actually go.
        m_frame->Destroy();
        PumpFor(std::chrono::milliseconds(20));
    }

    // Pumps until the page is idle again after `queries` queries reached the server.
    static ::testing::AssertionResult Settled(const ReportStubServer& reports, std::size_t queries,
                                              TestReportPage* page)
    {
        // Both conditions are needed: right after Query the page is not yet running, since the
        // command is still queued, so testing IsQueryRunning alone could pass before anything was
        // sent.
        if(!PumpUntil([&] { return reports.QueryCount() >= queries && !page->IsQueryRunning(); },
                      std::chrono::seconds(10))) {
            return ::testing::AssertionFailure()
                   << reports.QueryCount() << " queries, running " << page->IsQueryRunning();
        }
        return ::testing::AssertionSuccess();
    }

    ServerInfo& Server() { return m_server; }
    TestReportPage* page;

private:
    ServerInfo m_server;
    wxFrame* m_frame;
};

// Rows in the stub's form: row number n paired with the code "C" followed by n.
std::vector<std::pair<wxString, wxString>> Numbered(int from, int to)
{
    std::vector<std::pair<wxString, wxString>> rows;
    for(int n = from; n <= to; ++n) {
        rows.emplace_back(wxString::Format("%d", n), wxString::Format("C%d", n));
    }
    return rows;
}

// The paging block of a logged query.
const Json& Paging(const Json& query)
{
    return query["pageCtrl"];
}
} // namespace

// --- the two bars ------------------------------------------------------------

TEST(HistoryBars, ConditionsCoverTheWholeStartAndEndDays)
{
    ReportStubServer reports;
    PageWindow window({reports.Base()});
    QueryConditionPanel* conditions = window.page->GetConditionPanel();

    // Yesterday from 00:00:00 (a move at 00:30 is in), today to 23:59:59.
    auto range = conditions->GetDateRange();
    // The default range starts at yesterday 00:00:00 and ends today at 23:59:59.
    const wxDateTime yesterday = wxDateTime::Today() - wxDateSpan::Day();
    EXPECT_EQ(range.first, yesterday) << range.first.Format();
    wxDateTime endOfToday = wxDateTime::Today();
    endOfToday.SetHour(23).SetMinute(59).SetSecond(59);
    EXPECT_EQ(range.second, endOfToday);
    EXPECT_FALSE(conditions->GetResetButton()->IsShown());
    EXPECT_TRUE(conditions->GetQueryButton()->IsShown());

    // Picked days whatever time the pickers hold.
    conditions->GetStartDate()->SetValue(wxDateTime(1, wxDateTime::Mar, 2024, 9, 23, 12));
    conditions->GetEndDate()->SetValue(wxDateTime(5, wxDateTime::Mar, 2024, 8, 30));
    range = conditions->GetDateRange();
    EXPECT_EQ(range.first.Format("%Y-%m-%d %H:%M:%S"), "2024-03-01 00:00:00");
    EXPECT_EQ(range.second.Format("%Y-%m-%d %H:%M:%S"), "2024-03-05 23:59:59");
}

TEST(HistoryBars, PageSizeReportsAChangeOnceAndDefaultsToTen)
{
    ReportStubServer reports;
    PageWindow window({reports.Base()});
    PagingPanel* paging = window.page->GetPagingPanel();

    const struct
    {
        const char* choice;
        int size;
        bool changed;
    } steps[] = {{"10", 10, false}, {"50", 50, true}, {"50", 50, false}, {"20", 20, true}, {"10", 10, true}};
    for(const auto& step : steps) {
        paging->GetPageSizeChoice()->SetStringSelection(step.choice);
        bool changed = false;
        EXPECT_EQ(paging->GetPageSize(&changed), step.size) << step.choice;
        EXPECT_EQ(changed, step.changed) << step.choice;
    }
    // A null pointer is accepted when the caller does not need the flag.
    EXPECT_EQ(paging->GetPageSize(nullptr), 10);
}

TEST(HistoryBars, BarCommandsAreQueuedOnTheBarAndReachTheFrameLater)
{
    // A stub with 30 records, as the later "Recode 10 for 30" message shows.
    ReportStubServer reports(30);
    PageWindow window({reports.Base()});

    window.page->Query();
    EXPECT_FALSE(window.page->IsQueryRunning()); // queued, not yet handled
    ASSERT_TRUE(PageWindow::Settled(reports, 1, window.page));
    EXPECT_EQ(window.page->Rows(), Numbered(1, 10));
}

TEST(HistoryBars, WhileWaitingOnlyPageLinksAndFieldStayEnabled)
{
    // Held keeps every reply until Release, leaving the page in its waiting state.
    ReportStubServer reports(30);
    reports.SetMode(ReportStubServer::Mode::Held);
    PageWindow window({reports.Base()});
    TestReportPage* page = window.page;
    PagingPanel* paging = page->GetPagingPanel();
    QueryConditionPanel* conditions = page->GetConditionPanel();

    page->Query();
    ASSERT_TRUE(PumpUntil([&] { return reports.QueryCount() == 1; }));
    EXPECT_TRUE(page->IsQueryRunning());
    // While waiting, the page size, query and reset buttons and the dates are disabled.
    for(wxWindow* control : std::initializer_list<wxWindow*>{
            paging->GetPageSizeChoice(), conditions->GetQueryButton(), conditions->GetResetButton(),
            conditions->GetStartDate(), conditions->GetEndDate()}) {
        EXPECT_FALSE(control->IsEnabled()) << control->GetClassInfo()->GetClassName();
    }
    // The page links, the page field and the market choice stay usable.
    for(wxWindow* control : std::initializer_list<wxWindow*>{
            paging->GetFirstLink(), paging->GetPrevLink(), paging->GetNextLink(), paging->GetLastLink(),
            paging->GetPageText(), conditions->GetMarketChoice()}) {
        EXPECT_TRUE(control->IsEnabled()) << control->GetClassInfo()->GetClassName();
    }
    // The waiting time shows once a second.
    ASSERT_TRUE(PumpUntil([&] { return page->Message().StartsWith("Please wait ... [00:00:0"); },
                          std::chrono::seconds(3)))
        << page->Message();

    reports.Release();
    ASSERT_TRUE(PageWindow::Settled(reports, 1, page));
    EXPECT_TRUE(conditions->GetQueryButton()->IsEnabled());
    EXPECT_TRUE(paging->GetPageSizeChoice()->IsEnabled());
    // Releasing the reply restores the controls and shows 10 of the 30 records.
    EXPECT_EQ(page->Message(), "Recode 10 for 30");
}

// --- paging ------------------------------------------------------------------

TEST(HistoryFrame, PagesThroughFiftySevenRecordsAsATraderDoes)
{
    // 57 records in pages of 10 make 6 pages, the last holding 7.
    ReportStubServer reports(57);
    PageWindow window({reports.Base()});
    TestReportPage* page = window.page;

    // Before any reply there is no last page, nor a page 1 of none.
    page->LastPage();
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(reports.QueryCount(), 0u);
    EXPECT_EQ(page->PageText() + " / " + page->PageCountText(), "0 / 0");

    page->Query();
    ASSERT_TRUE(PageWindow::Settled(reports, 1, page));
    Json query = reports.Queries()[0];
    // The first query sends totalCount 0; page stays "1" while start moves, as the third query's
    // start 20 shows.
    EXPECT_EQ(Paging(query), Json::parse(R"({"start":"0","limit":"10","page":"1"})"));
    EXPECT_EQ(query["totalCount"], 0);
    EXPECT_EQ(query["userId"], "1001");
    EXPECT_EQ(page->Rows(), Numbered(1, 10));
    EXPECT_EQ(page->Message(), "Recode 10 for 57");
    EXPECT_EQ(page->PageText(), "1");
    // 57 / 10 rounded up is 6.
    EXPECT_EQ(page->PageCountText(), "6");

    // On page 1 the first and previous links send nothing.
    page->FirstPage();
    page->PrevPage();
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(reports.QueryCount(), 1u);

    page->NextPage();
    ASSERT_TRUE(PageWindow::Settled(reports, 2, page));
    page->NextPage();
    ASSERT_TRUE(PageWindow::Settled(reports, 3, page));
    query = reports.Queries()[2];
    EXPECT_EQ(Paging(query), Json::parse(R"({"start":"20","limit":"10","page":"1"})"));
    // Later queries carry the count of the previous reply.
    EXPECT_EQ(query["totalCount"], 57);
    EXPECT_EQ(page->Rows(), Numbered(21, 30));
    EXPECT_EQ(page->Message(), "Recode 10 for 57");
    EXPECT_EQ(page->PageText(), "3");

    page->LastPage();
    ASSERT_TRUE(PageWindow::Settled(reports, 4, page));
    // The last page starts at (6 - 1) × 10 = 50.
    EXPECT_EQ(Paging(reports.Queries()[3])["start"], "50");
    EXPECT_EQ(page->Rows(), Numbered(51, 57));
    EXPECT_EQ(page->Message(), "Recode 7 for 57");
    // On the last page the next and last links send nothing.
    page->NextPage();
    page->LastPage();
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(reports.QueryCount(), 4u);

    // Page 6, then size 50: asked at once, from 0, and there are two pages.
    page->ChoosePageSize("50");
    ASSERT_TRUE(PageWindow::Settled(reports, 5, page));
    EXPECT_EQ(Paging(reports.Queries()[4]), Json::parse(R"({"start":"0","limit":"50","page":"1"})"));
    EXPECT_EQ(page->Rows(), Numbered(1, 50));
    EXPECT_EQ(page->PageText(), "1");
    // 57 / 50 rounded up is 2.
    EXPECT_EQ(page->PageCountText(), "2");
    EXPECT_EQ(page->Message(), "Recode 50 for 57");
}

TEST(HistoryFrame, QueryAfterAConditionChangeKeepsThePageAndCountsAgain)
{
    ReportStubServer reports(57);
    PageWindow window({reports.Base()});
    TestReportPage* page = window.page;

    page->Query();
    ASSERT_TRUE(PageWindow::Settled(reports, 1, page));
    // Typing only moves the page field, as long as 5 is within the 6 pages known.
    page->TypePage("5");
    EXPECT_EQ(page->GetPagingPanel()->GetPage(), 5);

    // Fewer records for the new dates: page 5 is asked for, then clamped.
    page->ChangeEndDate(wxDateTime::Today() - wxDateSpan::Days(2));
    reports.SetRecords(12);
    page->Query();
    ASSERT_TRUE(PageWindow::Settled(reports, 2, page));
    const Json query = reports.Queries()[1];
    // After a condition change the count is asked again with totalCount 0, and the kept page 5
    // gives start 40.
    EXPECT_EQ(query["totalCount"], 0);
    EXPECT_EQ(Paging(query)["start"], "40");
    // The reply's 12 records make 2 pages, so page 5 is clamped to 2, yet the rows of start 40 are
    // empty.
    EXPECT_EQ(page->PageText(), "2");
    EXPECT_EQ(page->PageCountText(), "2");
    EXPECT_EQ(page->Message(), "Recode 0 for 12");
    EXPECT_TRUE(page->Rows().empty());

    page->Query();
    ASSERT_TRUE(PageWindow::Settled(reports, 3, page));
    // Now the query is for the clamped page 2, start 10, carrying the known count 12.
    EXPECT_EQ(reports.Queries()[2]["totalCount"], 12);
    EXPECT_EQ(page->Rows(), Numbered(11, 12));
}

TEST(HistoryFrame, PageLinkDuringAQueryAsksForThatPageOnceTheReplyComes)
{
    ReportStubServer reports(57);
    PageWindow window({reports.Base()});
    TestReportPage* page = window.page;
    page->Query();
    ASSERT_TRUE(PageWindow::Settled(reports, 1, page));
    const int fills = page->Fills();

    reports.SetMode(ReportStubServer::Mode::Held);
    page->NextPage(); // page 2 is on its way
    ASSERT_TRUE(PumpUntil([&] { return reports.QueryCount() == 2; }));
    // Three seconds or more of waiting (a loaded machine may pump past them).
    const auto waited = [&] {
        const wxString message = page->Message();
        long seconds = -1;
        if(message.StartsWith("Please wait ... [00:00:")) {
            message.Mid(message.length() - 3, 2).ToLong(&seconds);
        }
        return seconds;
    };
    ASSERT_TRUE(PumpUntil([&] { return waited() >= 3; })) << page->Message();
    const long before = waited();
    page->NextPage(); // now page 3: no second job, the waiting time restarts
    // A smaller seconds value shows the timer restarted for page 3 without a second job.
    EXPECT_TRUE(PumpUntil([&] { return waited() >= 0 && waited() < before; })) << page->Message();
    EXPECT_EQ(reports.QueryCount(), 2u);
    EXPECT_EQ(page->PageText(), "3");

    // Answer first, so the held page-2 query is answered and the page-3 query that follows is
    // answered at once.
    reports.SetMode(ReportStubServer::Mode::Answer);
    reports.Release();
    ASSERT_TRUE(PageWindow::Settled(reports, 3, page));
    EXPECT_EQ(Paging(reports.Queries()[1])["start"], "10");
    EXPECT_EQ(Paging(reports.Queries()[2])["start"], "20");
    // The rows of page 2 were never shown as page 3.
    EXPECT_EQ(page->Fills(), fills + 1);
    EXPECT_EQ(page->Rows(), Numbered(21, 30));
    EXPECT_EQ(page->PageText(), "3");
}

TEST(HistoryFrame, PageFieldTakesOneToThePageCount)
{
    ReportStubServer reports(57);
    PageWindow window({reports.Base()});
    TestReportPage* page = window.page;
    PagingPanel* paging = page->GetPagingPanel();

    // Before the first reply there is no page to go to.
    page->TypePage("2");
    EXPECT_EQ(paging->GetPage(), 1);

    page->Query();
    ASSERT_TRUE(PageWindow::Settled(reports, 1, page));
    const struct
    {
        const char* typed;
        int page;
    } steps[] = {{"6", 6}, {"7", 6}, {"0", 6}, {"-1", 6}, {"x", 6}, {"", 6}, {"2", 2}, {"58", 2}};
    for(const auto& step : steps) {
        page->TypePage(step.typed);
        EXPECT_EQ(paging->GetPage(), step.page) << "typed '" << step.typed << "'";
    }
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(reports.QueryCount(), 1u); // typing asks nothing

    page->TypePage("6");
    page->Query();
    // Query uses the typed page 6, so start is 50.
    ASSERT_TRUE(PageWindow::Settled(reports, 2, page));
    EXPECT_EQ(Paging(reports.Queries()[1])["start"], "50");
    EXPECT_EQ(page->Rows(), Numbered(51, 57));
}

// --- replies that are not what they should be --------------------------------

TEST(HistoryFrame, RepliesWithoutJsonOrWithoutAUsableCount)
{
    // Three records fit one page.
    ReportStubServer reports(3);
    PageWindow window({reports.Base()});
    TestReportPage* page = window.page;
    page->Query();
    ASSERT_TRUE(PageWindow::Settled(reports, 1, page));
    ASSERT_EQ(page->Rows(), Numbered(1, 3));

    // Not JSON: the controls come back, the old rows go and the bar says
    // the query failed; the paging stays for the next try.
    reports.SetMode(ReportStubServer::Mode::NotJson);
    page->Query();
    ASSERT_TRUE(PageWindow::Settled(reports, 2, page));
    EXPECT_TRUE(page->Rows().empty());
    // The failed reply still counts as a fill, which is what clears the old rows.
    EXPECT_EQ(page->Fills(), 2);
    EXPECT_EQ(page->Message(), "Query failed");
    EXPECT_EQ(page->PageCountText(), "1");
    EXPECT_TRUE(page->GetConditionPanel()->GetQueryButton()->IsEnabled());

    // A count that is missing or text: 0 pages to page through (shown as page
    // 0 of 0), the rows still shown.
    reports.SetMode(ReportStubServer::Mode::Answer);
    // A discarded value stands for a missing count and "three" for an unparsable one; each costs
    // one query.
    for(const Json& count : {Json(nlohmann::json::value_t::discarded), Json("three")}) {
        const std::size_t before = reports.QueryCount();
        reports.SetTotalCount(count);
        page->Query();
        ASSERT_TRUE(PageWindow::Settled(reports, before + 1, page));
        EXPECT_EQ(page->Rows(), Numbered(1, 3));
        EXPECT_EQ(page->PageText(), "0");
        EXPECT_EQ(page->PageCountText(), "0");
        EXPECT_EQ(page->Message(), "Recode 3 for 0");
    }
    // A count written as text is a count.
    reports.SetTotalCount("3");
    page->Query();
    // One good query, one not-JSON, two bad counts and this one make five.
    ASSERT_TRUE(PageWindow::Settled(reports, 5, page));
    EXPECT_EQ(page->PageCountText(), "1");
    EXPECT_EQ(page->Message(), "Recode 3 for 3");
}

TEST(HistoryFrame, WithoutServerOrConditionsNothingIsSent)
{
    ReportStubServer reports(3);
    bool pageHasConditions = false;
    PageWindow window({reports.Base()}, [&](JSONElement& root) {
        root.addProperty("userId", "1001");
        // The callback's result decides whether the query is sent at all.
        return pageHasConditions;
    });
    window.page->Query(); // the page has no market chosen yet
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(reports.QueryCount(), 0u);
    EXPECT_FALSE(window.page->IsQueryRunning());
    EXPECT_TRUE(window.page->GetConditionPanel()->GetQueryButton()->IsEnabled());
    pageHasConditions = true;
    window.page->Query();
    ASSERT_TRUE(PageWindow::Settled(reports, 1, window.page));

    // A server record without report servers.
    PageWindow bare({});
    bare.page->Query();
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(bare.page->IsQueryRunning());
    EXPECT_TRUE(bare.page->GetConditionPanel()->GetQueryButton()->IsEnabled());
    EXPECT_EQ(bare.page->Message(), "No record");
}

TEST(HistoryFrame, PageDestroyedWhileWaitingLeavesTheReplyUndelivered)
{
    ReportStubServer reports(3);
    reports.SetMode(ReportStubServer::Mode::Held);
    {
        PageWindow window({reports.Base()});
        window.page->Query();
        ASSERT_TRUE(PumpUntil([&] { return reports.QueryCount() == 1; }));
        ASSERT_TRUE(window.page->IsQueryRunning());
    }
    // The answer goes out after the page is gone; the job posts nothing.
    reports.Release();
    // Finished shows the stub has sent its delayed answer to a page that no longer exists.
    ASSERT_TRUE(PumpUntil([&] { return reports.Finished() == 1; }));
    // The job queue must drain so the job has run to its end.
    ASSERT_TRUE(PumpUntil([] { return JobQueueSingleton::Instance()->GetPendingCount() == 0; }));
    // Time for any event the job might post to arrive; the test then checks nothing else was sent.
    PumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(reports.QueryCount(), 1u);
}

TEST(HistoryFrame, QueryIsOneEscapedBizDataValue)
{
    ReportStubServer reports(1);
    PageWindow window({reports.Base()}, [](JSONElement& root) {
        // Non-ASCII text, space, ampersand, plus and hash all need escaping in a query string.
        root.addProperty("tradeMarketName", wxString::FromUTF8("现货 A&B+1 #2"));
        return true;
    });
    window.page->Query();
    ASSERT_TRUE(PageWindow::Settled(reports, 1, window.page));
    const std::string target = reports.Targets()[0];
    EXPECT_EQ(target.rfind("/tolvekquery/report_client/closebill?bizData=", 0), 0u) << target;
    // None of these characters may appear raw in the target.
    EXPECT_EQ(target.find_first_of("{}\" +#", 0), std::string::npos) << target;
    // No ampersand means bizData is the only parameter.
    EXPECT_EQ(target.find('&'), std::string::npos) << target;
    // The stub decodes the value back to the original text.
    EXPECT_EQ(reports.Queries()[0]["tradeMarketName"], "现货 A&B+1 #2");
}
