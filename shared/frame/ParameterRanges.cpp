/*
 * Builds a NormalisableRange from three functions: position to value, value to position, and
 * snapping. They capture their settings by value, so the range stays usable after this call
 * returns.
 */
#include "ParameterRanges.h"

namespace velmora
{

juce::NormalisableRange<float> makeRangeKeepingDefault (float start, float end, float interval,
                                                        float skew, float defaultValue)
{
    // The same mapping as NormalisableRange's own (non-symmetric) skew.
    auto fromProportion = [skew] (float rangeStart, float rangeEnd, float proportion)
    {
        // Position 0 skips the curve, as its logarithm is infinite. With skew 0.5, position 0.5
        // becomes 0.25.
        if (skew != 1.0f && proportion > 0.0f)
            proportion = std::exp (std::log (proportion) / skew);

        return rangeStart + (rangeEnd - rangeStart) * proportion;
    };

    auto toProportion = [skew] (float rangeStart, float rangeEnd, float value)
    {
        const auto proportion = juce::jlimit (0.0f, 1.0f, (value - rangeStart) / (rangeEnd - rangeStart));
        return skew == 1.0f ? proportion : std::pow (proportion, skew);
    };

    auto snap = [interval, defaultValue] (float rangeStart, float rangeEnd, float value)
    {
        // Must precede the grid: with start 0, interval 1 and default 2.3, 2.7 gives 2.3 but 2.9
        // gives 3. An interval of 0 never matches.
        if (std::abs (value - defaultValue) < interval * 0.5f)
            return defaultValue;

        if (interval > 0.0f)
            value = rangeStart + interval * std::floor ((value - rangeStart) / interval + 0.5f);

        return (value <= rangeStart || rangeEnd <= rangeStart) ? rangeStart
                                                               : (value >= rangeEnd ? rangeEnd : value);
    };

    juce::NormalisableRange<float> range (start, end, fromProportion, toProportion, snap);
    // The constructor taking functions leaves interval and skew unset, yet FiniteParameter derives
    // its decimal places from interval.
    range.interval = interval;
    range.skew = skew;
    return range;
}

} // namespace velmora
