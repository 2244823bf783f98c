#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora
{

/** A NormalisableRange with the usual skewed mapping and interval grid, except
    that a value within half an interval of the parameter's default snaps to
    the default itself.

    JUCE snaps every value a host sets through the normalised value onto the
    interval grid. A default that is not on the grid (unity gain on a grid that
    starts at 10^-0.6, say) would then be unreachable once the host has touched
    the parameter, and a plug-in at its defaults would no longer null-test.
    The range keeps its start, end, interval and skew.
*/
juce::NormalisableRange<float> makeRangeKeepingDefault (float start, float end, float interval,
                                                        float skew, float defaultValue);

} // namespace velmora
