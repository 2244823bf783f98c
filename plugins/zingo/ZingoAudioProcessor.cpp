/*
 * Defines the peak expander's parameters and its gain law. The base class is built with the
 * product identity and the parameter layout; computeGain later joins the detected level, the
 * current threshold and the stored gains into one new gain.
 */
#include "ZingoAudioProcessor.h"
#include "ZingoAudioProcessorEditor.h"

#include "BuildIdentity.h"
#include "dynamics/DynamicsParameters.h"

namespace
{
    // A free function, because the layout is needed as a base constructor argument. The threshold
    // runs from 0.125 to 0.5 and defaults to 10^-0.6, about 0.251 or -12 dB.
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
    {
        namespace p = velmora::parameters;

        // Zingo!'s gains span 0.25 to 4 with unity at 55.6 % of the travel.
        return p::dynamicsLayout (p::dynamicsRange (1.0f, 4.0f, 0.0001f), p::Detection::peak,
                                  p::continuous (ZingoAudioProcessor::inputGainId, "Input Gain", "", 0.25f, 4.0f, 0.0001f, 0.365f, 1.0f),
                                  p::continuous (ZingoAudioProcessor::outputGainId, "Output Gain", "", 0.25f, 4.0f, 0.0001f, 0.365f, 1.0f),
                                  p::continuous (ZingoAudioProcessor::thresholdId, "Threshold", "", 0.125f, 0.5f, 0.0001f, 0.5f,
                                                 std::pow (10.0f, -0.6f)));
    }
}

//==============================================================================
ZingoAudioProcessor::ZingoAudioProcessor()
    : DynamicsProcessor ({ velmora::build::productName, velmora::build::productVersion },
                         createParameterLayout(), 4)
{
}

ZingoAudioProcessor::~ZingoAudioProcessor()
{
    stopTimer();
}

juce::AudioProcessorEditor* ZingoAudioProcessor::createEditor()
{
    return new ZingoAudioProcessorEditor (*this, valueTreeState);
}

//==============================================================================
double ZingoAudioProcessor::expandedGain (double level, double threshold, const velmora::GainHistory& history) noexcept
{
    // With threshold 0.25, level 0.5 and a previous gain of 1.0 this gives 1.125, then 1.1875,
    // closing in on 1.25. Both bounds are exclusive, and a NaN level fails the test and takes the
    // path below.
    if (threshold < level && level < windowTop)
        return ((level - threshold) + 1.0 + history[2]) * 0.5;

    // Three previous gains of 1.2 give 1.15; the constant 1.0 pulls the mean back to unity.
    return (history[1] + history[0] + history[2] + 1.0) * 0.25;
}

double ZingoAudioProcessor::computeGain (double detectorLevel)
{
    // The atomic threshold is loaded once, so the window test and the subtraction use the same
    // value.
    return expandedGain (detectorLevel, (double) thresholdValue->load(), gainHistory);
}
