#pragma once

#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>

namespace juce
{
// JUCE's own step of the message loop (its Linux plug-in client calls it the same way).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace velmora::test
{

/** Delivers every message already posted to the message thread (a button's
    asynchronous click, a slider's asynchronous notification) and those they
    post in turn, without waiting for more: no clock is involved. A running
    timer that falls due meanwhile may tick too, so a test that counts ticks
    stops the timers it drives by hand.
*/
inline void deliverPendingMessages()
{
    for (int delivered = 0; delivered < 10000 && juce::dispatchNextMessageOnSystemQueue (true); ++delivered)
    {
    }
}

/** Runs the message loop until the condition holds; false after a limit far
    beyond what any test's work takes, so that a hang fails rather than stalls.
*/
inline bool dispatchUntil (const std::function<bool()>& condition)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds (120);

    while (! condition())
    {
        if (std::chrono::steady_clock::now() > limit)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    return true;
}

} // namespace velmora::test
