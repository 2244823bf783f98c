/*
 * Builds the "dynamics" parameter over a range chosen by the caller and the "hostmeter" parameter
 * over a fixed, skewed gain range.
 */
#include "DynamicsParameters.h"
#include "../frame/UnityCentredSkew.h"

namespace velmora::parameters
{

juce::NormalisableRange<float> dynamicsRange (float start, float end, float interval)
{
    // The skew of 1 keeps the range linear, which DynamicsFrame::requestAutomation() relies on.
    return { start, end, interval, 1.0f };
}

std::unique_ptr<Parameter> dynamics (const juce::NormalisableRange<float>& range)
{
    // Unity may lie off the grid (Sibo's starts at 10^-0.75): continuous() keeps it reachable.
    return continuous (DynamicsFrame::dynamicsId, "Dynamics", {},
                       range.start, range.end, range.interval, range.skew, 1.0f);
}

std::unique_ptr<Parameter> hostMeter()
{
    // The lowest value is -35 dB as a gain: 20 * -1.75 = -35, about 0.0178.
    return continuous (DynamicsFrame::hostMeterId, "Host Meter", {},
                       std::pow (10.0f, -1.75f), 1.0f, 0.001f, skewForUnityCentre (-35.0f, 1.0f), 1.0f,
                       {}, false, juce::AudioProcessorParameter::compressorLimiterGainReductionMeter);
}

} // namespace velmora::parameters
