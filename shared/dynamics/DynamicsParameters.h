#pragma once

#include "DynamicsFrame.h"
#include "../frame/ParameterFactory.h"

namespace velmora::parameters
{

/** The detector a dynamics product starts with ("mode": 0 RMS, 1 peak). */
enum class Detection
{
    rms,
    peak
};

/** The range of a "dynamics" parameter: linear, with the given interval. */
juce::NormalisableRange<float> dynamicsRange (float start, float end, float interval);

/** The "dynamics" parameter over the given range, default 1.0. */
std::unique_ptr<Parameter> dynamics (const juce::NormalisableRange<float>& range);

/** The non-automatable "hostmeter" parameter in the gain-reduction meter
    category, 10^-1.75 to 1.0, default 1.0.
*/
std::unique_ptr<Parameter> hostMeter();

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
                switchParameter (DynamicsFrame::modeId, "Mode Select", defaultDetection == Detection::peak ? 1.0f : 0.0f),
                switchParameter (DynamicsFrame::bypassId, "Plugin Bypass", 0.0f));

    return layout;
}

} // namespace velmora::parameters
