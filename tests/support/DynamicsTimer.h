#pragma once

#include "dynamics/DynamicsFrame.h"
#include "support/HostDriver.h"

namespace velmora::test
{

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
