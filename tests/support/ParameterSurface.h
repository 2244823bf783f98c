#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace velmora::test
{

/** One parameter as a product declares it, in the units of its own range. */
struct ParameterRow
{
    const char* id;
    const char* name;
    const char* label;
    float start, end, interval, skew, defaultValue;
    bool automatable;
};

/** Expects the processor's parameters to be exactly these, in this order:
    IDs, names, labels, ranges, skews, defaults and automation flags, none a
    meta parameter or discrete, and only "hostmeter" in the gain-reduction
    meter category.
*/
void expectParameterSurface (const juce::AudioProcessor& processor, const std::vector<ParameterRow>& rows);

} // namespace velmora::test
