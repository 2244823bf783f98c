/*
 * Holds the decisions of the gain-reduction meter that need no component: how fast a gain
 * recovers, which colour the bar takes and where the ticks sit. The functions keep no state, so
 * the caller passes in the previous gain.
 */
#include "GainReductionRules.h"
#include "MeterBallistics.h"
#include "MeterColours.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora
{

namespace gainReductionRules
{
    double follow (double target, double previous, double recoveryFactor) noexcept
    {
        return meterBallistics::limitedRise (target, previous, recoveryFactor);
    }

    juce::Colour barColour (double displayedGain)
    {
        using juce::Decibels;

        // The lowest limit must be tested first, as a gain below -12 dB is below the others too. A
        // gain of 0.4, about -8 dB, passes the first two tests and turns yellow.
        if (displayedGain < Decibels::decibelsToGain (-12.0))   return juce::Colour (meterColours::red);
        if (displayedGain < Decibels::decibelsToGain (-9.0))    return juce::Colour (meterColours::orange);
        if (displayedGain < Decibels::decibelsToGain (-6.0))    return juce::Colour (meterColours::yellow);

        return juce::Colour (meterColours::green);
    }

    const std::array<Tick, 4>& ticks()
    {
        // Static, so the returned reference stays valid after the call.
        static const std::array<Tick, 4> marks { { { -3.0, meterColours::green },
                                                   { -6.0, meterColours::yellow },
                                                   { -9.0, meterColours::orange },
                                                   { -12.0, meterColours::red } } };
        return marks;
    }
}

} // namespace velmora
