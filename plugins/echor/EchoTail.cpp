/*
 * Turns each side's settings into a loop gain and a loudest echo, counts the delay times until
 * that echo drops below the threshold, and returns the longer side's time.
 */
#include "EchoTail.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace echoTail
{

namespace
{
    constexpr double inaudible = 0.001;     // -60 dB
    constexpr double infinite = std::numeric_limits<double>::infinity();

    double sideSeconds (const Side& side, double throughGain) noexcept
    {
        const auto lowPassPeak = 2.0 / std::sqrt (3.0);
        const auto wetGain = std::clamp (2.0 * (1.0 - (double) side.wetDry), 0.0, 1.0);
        const auto loopGain = (double) side.feedback * lowPassPeak;

        // Compared so that a value that is not a number counts as no decay.
        if (! (loopGain < 1.0))
            return infinite;

        const auto loudest = throughGain * wetGain / (1.0 - std::max (loopGain, 0.0));

        if (! (loudest >= inaudible))
            return std::isnan (loudest) ? infinite : 0.0;

        // Feedback 0.5, wet/dry 0.5 and a through gain of 1 give a loop gain of about 0.577 and a
        // loudest of about 2.37, hence 15 delay times: 7.5 s at 500 ms. A loop gain of 0 has no
        // finite logarithm, so it counts as one delay time.
        const auto delayTimes = loopGain > 0.0 ? std::floor (std::log (inaudible / loudest) / std::log (loopGain)) + 1.0
                                               : 1.0;
        const auto result = delayTimes * (double) side.delayMs * 0.001;
        return result >= 0.0 ? result : infinite;
    }
}

double seconds (const Side& left, const Side& right, double throughGain) noexcept
{
    return std::max (sideSeconds (left, throughGain), sideSeconds (right, throughGain));
}

} // namespace echoTail
