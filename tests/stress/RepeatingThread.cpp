/*
 * Runs a callable in a loop on a thread of its own, started by the constructor and joined at the
 * latest by the destructor; atomics carry the stop request, the run count and the end mark between
 * threads.
 */
#include "RepeatingThread.h"

#include <chrono>

namespace velmora::test
{

RepeatingThread::RepeatingThread (std::function<bool()> workToRepeat)
    : work (std::move (workToRepeat))
{
    thread = std::thread ([this]
    {
        while (! stopRequested.load())
        {
            const auto goOn = work();
            ++runCount;

            if (! goOn)
                break;
        }

        ended = true;
    });
}

RepeatingThread::~RepeatingThread()
{
    stop();
}

void RepeatingThread::stop()
{
    stopRequested = true;
    join();
}

void RepeatingThread::join()
{
    if (thread.joinable())
        thread.join();
}

bool RepeatingThread::waitForMore (std::size_t count) const
{
    // Far more than any block takes, even under a sanitizer on a busy machine.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds (20);
    // A run already under way counts, so with count 2 the second finished run surely began after
    // this call.
    const auto target = runCount.load() + count;

    while (runCount.load() < target)
    {
        if (ended.load() || std::chrono::steady_clock::now() > limit)
            return false;

        std::this_thread::sleep_for (std::chrono::microseconds (200));
    }

    return true;
}

} // namespace velmora::test
