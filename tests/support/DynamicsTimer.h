#pragma once

#include "dynamics/DynamicsFrame.h"
#include "support/HostDriver.h"

namespace velmora::test
{

/** Prepares the processor as a host does (with HostDriver::prepare's
    arguments), then stops the timer that prepareToPlay started: the test runs
    its callback itself.
*/
template <typename... HostDriverArguments>
bool prepareWithTimerByHand (DynamicsFrame& processor, HostDriverArguments... arguments)
{
    const auto prepared = HostDriver::prepare (processor, arguments...);
    processor.stopTimer();
    return prepared;
}

/** One period of the dynamics timer as a running host sees it: the callback
    on its own thread, then the message thread sending what it left.
*/
inline void timerTick (DynamicsFrame& processor)
{
    processor.hiResTimerCallback();
    processor.flushHostNotifications();
}

/** The host meter's normalised value once the message thread has sent what
    the timer and reset() left for it.
*/
inline float hostMeterSeenByHost (DynamicsFrame& processor)
{
    processor.flushHostNotifications();
    return HostDriver::parameter (processor, "hostmeter").getValue();
}

} // namespace velmora::test
