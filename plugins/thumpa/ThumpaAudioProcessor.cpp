/*
 * Raises levels that lie within 12 dB below the threshold and leaves all others at unity gain.
 * computeGain takes a detector level, derives a raw gain from it and the current threshold, and
 * smooths that with the three gains in the history.
 */
#include "ThumpaAudioProcessor.h"
#include "ThumpaAudioProcessorEditor.h"

#include "BuildIdentity.h"
#include "dynamics/DynamicsParameters.h"

namespace
{
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
    {
        namespace p = velmora::parameters;

        // The threshold is a linear gain, not decibels: it runs from 0.0316 to 0.501, which is -30
        // to -6 dB, and the last power is 0.126, or -18 dB.
        return p::dynamicsLayout (p::dynamicsRange (1.0f, 3.0f, 0.01f), p::Detection::rms,
                                  p::centredGain (ThumpaAudioProcessor::inputGainId, "Input Gain", "db"),
                                  p::centredGain (ThumpaAudioProcessor::outputGainId, "Output Gain", "db"),
                                  p::continuous (ThumpaAudioProcessor::thresholdId, "Threshold", "db", std::pow (10.0f, -1.5f),
                                                 std::pow (10.0f, -0.3f), 0.0001f, 0.5f,
                                                 std::pow (10.0f, -18.0f * 0.05f)),
                                  p::continuous (ThumpaAudioProcessor::lowPassId, "LowPass Hz", "Hz", 1.0f, 20.0f, 0.001f, 1.0f, 20.0f));
    }
}

//==============================================================================
ThumpaAudioProcessor::ThumpaAudioProcessor()
    : SideChainDynamicsProcessor ({ velmora::build::productName, velmora::build::productVersion },
                                  createParameterLayout(), 4),
      lowPassValue (rawParameterValue (lowPassId))
{
}

ThumpaAudioProcessor::~ThumpaAudioProcessor()
{
    // The timer stops while the object is still whole.
    stopTimer();
}

juce::AudioProcessorEditor* ThumpaAudioProcessor::createEditor()
{
    return new ThumpaAudioProcessorEditor (*this, valueTreeState);
}

//==============================================================================
double ThumpaAudioProcessor::boostFloor (double threshold) noexcept
{
    return juce::Decibels::decibelsToGain (juce::Decibels::gainToDecibels (threshold) - 12.0);
}

double ThumpaAudioProcessor::rawGain (double level, double threshold) noexcept
{
    // Below the threshold the difference is negative, so the gain exceeds 1. With a threshold of
    // 0.2 and a level of 0.1 it is 1 + 0.1 / 0.2 = 1.5; it nears 2 just above the floor and falls
    // to 1 towards the threshold.
    if (level > boostFloor (threshold) && threshold > level)
        return 1.0 - (level - threshold) / (threshold * 0.5 + level);

    return 1.0;
}

double ThumpaAudioProcessor::smoothedGain (double raw, const velmora::GainHistory& history) noexcept
{
    // The constant 1.0 is a fifth term that pulls the mean towards unity: with a history of ones,
    // a raw gain of 2.0 yields 1.2.
    return (history[1] + history[0] + history[2] + raw + 1.0) * 0.2;
}

double ThumpaAudioProcessor::computeGain (double detectorLevel)
{
    return smoothedGain (rawGain (detectorLevel, (double) thresholdValue->load()), gainHistory);
}
