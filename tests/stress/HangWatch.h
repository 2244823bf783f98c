#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace velmora::test
{

/** Ends the whole run, naming the test and the stress seed, when the test
    that made it is still running after the limit: a hang fails at once, with
    what it takes to repeat it, rather than holding CI until its own limit.
*/
class HangWatch
{
public:
    /** Far beyond what any stress case takes, even under ThreadSanitizer on a busy machine. */
    static constexpr int limitSeconds = 240;

    HangWatch();
    ~HangWatch();

private:
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watcher;
};

} // namespace velmora::test
