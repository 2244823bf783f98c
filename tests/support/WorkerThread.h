#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace velmora::test
{

/** A host's thread other than the message thread, running one piece of work.
    The thread that made it can wait for the work without running the
    message loop (as a host's UI thread busy with something else does), or
    run the loop until the work has ended.
*/
class WorkerThread
{
public:
    explicit WorkerThread (std::function<void()> work)
        : thread ([this, work = std::move (work)]
          {
              work();
              const std::lock_guard<std::mutex> lock (mutex);
              finished = true;
              done.notify_all();
          })
    {
    }

    ~WorkerThread()    { thread.join(); }

    bool hasEnded()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return finished;
    }

    /** Waits, doing nothing else, until the work has ended or the limit has
        passed; true when it ended.
    */
    bool endsWithin (std::chrono::seconds limit)
    {
        std::unique_lock<std::mutex> lock (mutex);
        return done.wait_for (lock, limit, [this] { return finished; });
    }

    /** As endsWithin, but work still running after the limit is taken to be
        stuck for good (a deadlock): the run ends there, naming the test and
        the work, since neither the thread nor what it holds can be recovered.
    */
    void endsWithinOrEndTheRun (std::chrono::seconds limit, const char* what)
    {
        if (endsWithin (limit))
            return;

        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::fprintf (stderr, "%s.%s: %s has not returned after %d s: it waits for good\n",
                      info != nullptr ? info->test_suite_name() : "?", info != nullptr ? info->name() : "?",
                      what, (int) limit.count());
        std::fflush (stderr);
        std::abort();
    }

private:
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread thread;
};

} // namespace velmora::test
