#pragma once

#include "../frame/ParameterFactory.h"

namespace velmora::parameters
{

/** The detector a dynamics product starts with ("mode": 0 RMS, 1 peak). */
enum class Detection
{
    rms,
    peak
};

/** A dynamics product's parameter layout: the product's own parameters in
    their order, then the four that every dynamics product ends with and that
    its frame reads: "dynamics" over the product's range, "hostmeter", "mode"
    and "bypass".
*/
template <typename... Own>
juce::AudioProcessorValueTreeState::ParameterLayout dynamicsLayout (const juce::NormalisableRange<float>& rangeOfDynamics,
                                                                    Detection defaultDetection,
                                                                    std::unique_ptr<Own>... own)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    layout.add (std::move (own)...,
                dynamics (rangeOfDynamics),
                hostMeter(),
                switchParameter ("mode", "Mode Select", defaultDetection == Detection::peak ? 1.0f : 0.0f),
                switchParameter ("bypass", "Plugin Bypass", 0.0f));

    return layout;
}

} // namespace velmora::parameters
