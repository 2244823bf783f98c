#pragma once

#include <cstddef>

#include <atomic>
#include <functional>
#include <thread>

namespace velmora::test
{

/** A thread that calls its work over and over, as a host's audio or
    automation thread does, until stopped (or until the work returns false);
    it counts the calls, so that another thread can wait for a few to pass.
*/
class RepeatingThread
{
public:
    explicit RepeatingThread (std::function<bool()> workToRepeat);
    ~RepeatingThread();

    /** Asks the thread to end and waits for it. */
    void stop();

    /** Waits until the work has run count more times, up to a limit; false
        if it did not (a hang, or the thread ended).
    */
    bool waitForMore (std::size_t count) const;

    /** Waits until the work has returned false and the thread has ended. */
    void join();

    std::size_t runs() const noexcept   { return runCount.load(); }

private:
    std::function<bool()> work;
    std::atomic<bool> stopRequested { false };
    std::atomic<std::size_t> runCount { 0 };
    std::atomic<bool> ended { false };
    std::thread thread;
};

} // namespace velmora::test
