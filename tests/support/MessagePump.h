#pragma once

#include <juce_events/juce_events.h>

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

} // namespace velmora::test
