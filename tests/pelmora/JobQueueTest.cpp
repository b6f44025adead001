/*
 * Tests JobQueue and JobQueueSingleton by pushing small Job subclasses and watching what they do
 * through an event-collecting Owner and bounded Signal latches. Workers post status events into
 * Owner, and the test thread drains and sorts them with WaitFor. Signals let the test and the jobs
 * meet at fixed points (started, released, finished, destroyed), so ordering can be checked
 * without waits that never end. Most tests declare the queue after the objects its jobs reference,
 * so the queue is destroyed first.
 */
#include "pelmora/JobQueue.h"

#include "pelmora/Job.h"
#include "pelmora/JobQueueSingleton.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {
using namespace std::chrono_literals;

// Collects the job-status events queued to it from the workers.
class Owner : public wxEvtHandler
{
public:
    // Called on worker threads; wxEvtHandler::QueueEvent hands over ownership of the event, so it
    // is only stored under the lock and inspected later on the test thread.
    void QueueEvent(wxEvent* event) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queued.emplace_back(event);
    }
    // Handles queued events until count have arrived or the time is up.
    bool WaitFor(std::size_t count, std::chrono::milliseconds limit = 5000ms)
    {
        // The deadline is fixed once, so the limit bounds the whole wait rather than each poll.
        const auto end = std::chrono::steady_clock::now() + limit;
        for(;;) {
            std::vector<std::unique_ptr<wxEvent>> queued;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Swapping empties the shared list while the lock is held only briefly, so posting
                // workers are not blocked while events are sorted.
                queued.swap(m_queued);
            }
            for(const std::unique_ptr<wxEvent>& event : queued) {
                auto* command = dynamic_cast<wxThreadEvent*>(event.get());
                if(command && command->GetEventType() == wxEVT_CMD_JOB_STATUS) {
                    // texts and pointers are touched only by the test thread, so they need no
                    // lock.
                    texts.push_back(*command);
                } else if(command && command->GetEventType() == wxEVT_CMD_JOB_STATUS_VOID_PTR) {
                    pointers.push_back(*command);
                } else {
                    // An unknown event fails the test, but waiting continues.
                    ADD_FAILURE() << "unexpected event type " << event->GetEventType();
                }
            }
            // Counts are cumulative across calls: after WaitFor(1) has seen one event, WaitFor(2)
            // needs only one more.
            if(texts.size() + pointers.size() >= count) {
                return true;
            }
            if(std::chrono::steady_clock::now() >= end) {
                return false;
            }
            std::this_thread::sleep_for(2ms);
        }
    }
    std::vector<wxThreadEvent> texts;
    std::vector<wxThreadEvent> pointers;

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<wxEvent>> m_queued;
};

// A latch the test and the jobs meet at, every wait bounded.
class Signal
{
public:
    void Set()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_set = true;
        // Once set, the latch never resets, so every later Wait returns true at once.
        m_cv.notify_all();
    }
    bool Wait(std::chrono::milliseconds limit = 5000ms)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate covers spurious wakeups and a Set that came before Wait; the result is
        // false only when the limit passes unset.
        return m_cv.wait_for(lock, limit, [this] { return m_set; });
    }
    bool IsSet()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_set;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_set = false;
};

class TextJob : public Job
{
public:
    TextJob(wxEvtHandler* owner, long long tag, const wxString& text) : Job(owner, tag), m_text(text) {}
    // The test expects the 0 to arrive as the event's int and the text as its string.
    void Process(wxThread*) override { Post(0, m_text); }

private:
    wxString m_text;
};

class NullJob : public Job
{
public:
    explicit NullJob(wxEvtHandler* owner) : Job(owner) {}
    // A null pointer result is expected as the void-pointer event type, not as a text event.
    void Process(wxThread*) override { Post(nullptr); }
};

// Runs until released, reporting that it started.
class BlockingJob : public Job
{
public:
    BlockingJob(Signal& started, Signal& release, Signal& finished)
        : m_started(started), m_release(release), m_finished(finished)
    {}
    void Process(wxThread*) override
    {
        m_started.Set();
        // The wait is bounded, so a test that never releases cannot hang the worker forever; its
        // result is ignored.
        m_release.Wait(2000ms);
        // Keeps the job running past the release, so tests can tell waiting for a running job
        // apart from the job already being done.
        std::this_thread::sleep_for(50ms); // the job's work, still running after the release
        m_finished.Set();
    }

private:
    Signal& m_started;
    Signal& m_release;
    Signal& m_finished;
};

class DestructionJob : public Job
{
public:
    DestructionJob(Signal& ran, Signal& destroyed) : m_ran(ran), m_destroyed(destroyed) {}
    // Marks the moment the last reference to the job is dropped.
    ~DestructionJob() override { m_destroyed.Set(); }
    void Process(wxThread*) override { m_ran.Set(); }

private:
    Signal& m_ran;
    Signal& m_destroyed;
};
} // namespace

TEST(JobQueue, TextResultCarriesIdTextAndTheFull64BitTag)
{
    Owner owner;
    JobQueue queue;
    // A negative tag and one wider than 32 bits check that the whole 64-bit tag survives in
    // GetExtraLong.
    const long long tags[] = {-200, 0x123456789ALL};
    ASSERT_TRUE(
        queue.PushJob(std::make_shared<TextJob>(&owner, tags[0], wxString::FromUTF8("[{\"row\":\"行\"}]"))));
    // Waiting before the second push fixes the order, so texts[0] belongs to the first job.
    ASSERT_TRUE(owner.WaitFor(1));
    ASSERT_TRUE(queue.PushJob(std::make_shared<TextJob>(&owner, tags[1], "second")));
    ASSERT_TRUE(owner.WaitFor(2));
    ASSERT_EQ(owner.texts.size(), 2u);
    EXPECT_EQ(owner.texts[0].GetEventType(), wxEVT_CMD_JOB_STATUS);
    EXPECT_EQ(owner.texts[0].GetInt(), 0);
    EXPECT_EQ(owner.texts[0].GetString(), wxString::FromUTF8("[{\"row\":\"行\"}]"));
    EXPECT_EQ(static_cast<long long>(owner.texts[0].GetExtraLong()), tags[0]);
    EXPECT_EQ(static_cast<long long>(owner.texts[1].GetExtraLong()), tags[1]);
}

TEST(JobQueue, PointerResultArrivesAsTheVoidPointerEventWithTheTag)
{
    Owner owner;
    JobQueue queue;
    auto job = std::make_shared<NullJob>(&owner);
    job->SetTag(-5);
    ASSERT_TRUE(queue.PushJob(job));
    ASSERT_TRUE(owner.WaitFor(1));
    ASSERT_EQ(owner.pointers.size(), 1u);
    EXPECT_TRUE(owner.texts.empty());
    EXPECT_EQ(owner.pointers[0].GetPayload<void*>(), nullptr);
    EXPECT_EQ(owner.pointers[0].GetExtraLong(), -5);
}

TEST(JobQueue, JobStatusTypesAreFreshTypesApartFromTheBusIds)
{
    const int text = wxEVT_CMD_JOB_STATUS;
    const int pointer = wxEVT_CMD_JOB_STATUS_VOID_PTR;
    EXPECT_NE(text, pointer);
    // Neither job-status type may collide with any of the listed ids.
    for(int busId : {10000, 10001, 10002, 10003, 10004, 10005, 10006, 10100, 11111, 11112, 11113, 778877}) {
        EXPECT_NE(text, busId);
        EXPECT_NE(pointer, busId);
    }
    // Types made after them are new again.
    EXPECT_GT(static_cast<int>(wxNewEventType()), std::max(text, pointer));
}

TEST(JobQueue, AStalledJobDoesNotHoldUpTheNext)
{
    Owner owner;
    Signal started, release, finished;
    JobQueue queue; // stops before what its jobs touch goes
    ASSERT_TRUE(queue.PushJob(std::make_shared<BlockingJob>(started, release, finished)));
    // The second job is pushed only once the first is holding a worker.
    ASSERT_TRUE(started.Wait());
    ASSERT_TRUE(queue.PushJob(std::make_shared<TextJob>(&owner, 1, "quick")));
    EXPECT_TRUE(owner.WaitFor(1, 2000ms));
    // The quick job's event arrived while the blocking job was still running, so the quick job ran
    // on another worker.
    EXPECT_FALSE(finished.IsSet());
    release.Set();
    EXPECT_TRUE(finished.Wait());
    // Two workers are expected: one busy with the blocked job, one added for the quick job.
    EXPECT_EQ(queue.GetThreadCount(), 2u);
}

TEST(JobQueue, JobsRunInParallelUpToTheThreadLimit)
{
    Signal release;
    std::vector<std::unique_ptr<Signal>> started, finished;
    // Declared last, so its workers have ended when the signals they still
    // set go (the first three jobs outlive the last one's finish).
    JobQueue queue(3);
    for(int i = 0; i < 4; ++i) {
        started.push_back(std::make_unique<Signal>());
        finished.push_back(std::make_unique<Signal>());
        ASSERT_TRUE(queue.PushJob(std::make_shared<BlockingJob>(*started[i], release, *finished[i])));
    }
    for(int i = 0; i < 3; ++i) {
        EXPECT_TRUE(started[i]->Wait()) << i;
    }
    // The fourth waits for a free worker.
    EXPECT_EQ(queue.GetThreadCount(), 3u);
    // With all three workers blocked, the fourth job must not start within the short wait.
    EXPECT_FALSE(started[3]->Wait(100ms));
    release.Set();
    // Once released, a freed worker picks up the waiting fourth job.
    EXPECT_TRUE(started[3]->Wait());
    EXPECT_TRUE(finished[3]->Wait());
}

TEST(JobQueue, StopWaitsForTheRunningJobAndDropsTheWaitingOnes)
{
    // Held by pointer so the queue can still be queried after Stop.
    auto queue = std::make_unique<JobQueue>(1);
    Signal started, release, finished, ran, destroyed;
    ASSERT_TRUE(queue->PushJob(std::make_shared<BlockingJob>(started, release, finished)));
    ASSERT_TRUE(started.Wait());
    ASSERT_TRUE(queue->PushJob(std::make_shared<DestructionJob>(ran, destroyed)));
    // The running job is let go only once Stop has dropped the waiting one,
    // so Stop is under way while the job still runs.
    std::thread releaser([&release, &destroyed] {
        destroyed.Wait();
        release.Set();
    });
    queue->Stop();
    // Stop returned only after the running job had finished, and the job that
    // never started is already gone.
    EXPECT_TRUE(finished.IsSet());
    EXPECT_TRUE(destroyed.IsSet());
    EXPECT_FALSE(ran.IsSet());
    releaser.join();
    // After Stop, PushJob refuses new jobs by returning false.
    EXPECT_FALSE(queue->PushJob(std::make_shared<DestructionJob>(ran, destroyed)));
    // No worker threads remain after Stop.
    EXPECT_EQ(queue->GetThreadCount(), 0u);
}

TEST(JobQueue, FinishedJobsAreReleasedByTheQueue)
{
    Signal ran, destroyed;
    JobQueue queue; // stops before what its jobs touch goes
    auto job = std::make_shared<DestructionJob>(ran, destroyed);
    // Observes the job without keeping it alive.
    std::weak_ptr<Job> watch = job;
    // Moved in, so the queue holds the only strong reference.
    ASSERT_TRUE(queue.PushJob(std::move(job)));
    ASSERT_TRUE(destroyed.Wait());
    // Expired once destroyed, which shows the queue released the finished job.
    EXPECT_TRUE(watch.expired());
}

TEST(JobQueueSingleton, OneQueuePerProcessUntilReleased)
{
    JobQueue* first = JobQueueSingleton::Instance();
    EXPECT_EQ(first, JobQueueSingleton::Instance());
    Owner owner;
    ASSERT_TRUE(JobQueueSingleton::Instance()->PushJob(std::make_shared<TextJob>(&owner, 3, "s")));
    EXPECT_TRUE(owner.WaitFor(1));
    // After Release, Instance must hand back a usable queue again.
    JobQueueSingleton::Release();
    JobQueue* second = JobQueueSingleton::Instance();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->PushJob(std::make_shared<TextJob>(&owner, 4, "t")));
    EXPECT_TRUE(owner.WaitFor(2));
    // Tears down the process-wide queue before owner goes out of scope.
    JobQueueSingleton::Release();
}
