/*
 * Runs a thread that aborts the process unless the watch is destroyed within the limit.
 */
#include "HangWatch.h"
#include "StressSeed.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace velmora::test
{

HangWatch::HangWatch()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string testName = info != nullptr ? std::string (info->test_suite_name()) + "." + info->name() : "?";

    watcher = std::thread ([this, testName]
    {
        std::unique_lock<std::mutex> lock (mutex);

        // The predicate ignores spurious wake-ups and also catches a finish that came before the
        // wait began.
        if (! finished.wait_for (lock, std::chrono::seconds (limitSeconds), [this] { return done; }))
        {
            std::fprintf (stderr, "%s hangs: still running after %d s (stress seed %lld; repeat with VELMORA_STRESS_SEED=%lld)\n",
                          testName.c_str(), limitSeconds, (long long) stressSeed(), (long long) stressSeed());
            std::fflush (stderr);
            std::abort();
        }
    });
}

HangWatch::~HangWatch()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        done = true;
    }

    finished.notify_one();
    // The join must end before the mutex and condition variable are destroyed, because the thread
    // uses both.
    watcher.join();
}

} // namespace velmora::test
