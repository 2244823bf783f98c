#pragma once

#include "FiniteParameter.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora::parameters
{

/** What the factories make: a parameter a host cannot set to a NaN. */
using Parameter = FiniteParameter;

/** How a parameter shows its value to the host and its controls, and reads
    it back from text. Empty functions leave JUCE's own number text.
*/
struct TextConversion
{
    std::function<juce::String (float value, int maximumLength)> toText;
    std::function<float (const juce::String& text)> fromText;
};

/** A continuous parameter whose default stays reachable when a host sets it
    through the normalised value; automatable and of the generic category
    unless told otherwise.
*/
std::unique_ptr<Parameter> continuous (const juce::String& parameterId, const juce::String& name,
                                       const juce::String& label, float start, float end,
                                       float interval, float skew, float defaultValue,
                                       const TextConversion& text = {}, bool automatable = true,
                                       juce::AudioProcessorParameter::Category category
                                           = juce::AudioProcessorParameter::genericParameter);

/** An automatable 0/1 parameter (interval 1), such as a mode or bypass switch. */
std::unique_ptr<Parameter> switchParameter (const juce::String& parameterId, const juce::String& name,
                                            float defaultValue);

/** The linear input or output gain from 10^-0.6 to 10^0.6 (-12 dB to +12 dB)
    with unity at mid-travel, as the dynamics products declare it.
*/
std::unique_ptr<Parameter> centredGain (const juce::String& parameterId, const juce::String& name,
                                        const juce::String& label);

} // namespace velmora::parameters
