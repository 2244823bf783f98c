#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

namespace velmora::fuzz
{

/** Adds a fault for every parameter that is not finite or outside its range:
    its normalised value, its value in its own range, and, in a product on
    the suite's frame, the value its audio code reads. Each fault begins with
    when.
*/
void checkParameters (juce::AudioProcessor& processor, const std::string& when, std::vector<std::string>& faults);

} // namespace velmora::fuzz
