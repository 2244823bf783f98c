/*
 * Derives a gain from the mean input level and from whether recent levels were falling. For a
 * block, detectMeanLevel() must run before computeGain(), because it leaves the trend in
 * levelTrend for the law to use. The smoothed gain is then published for the meters.
 */
#include "SqueezelAudioProcessor.h"

#include "BuildIdentity.h"
#include "SqueezelAudioProcessorEditor.h"
#include "dynamics/DynamicsParameters.h"

namespace
{
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
    {
        namespace p = velmora::parameters;

        // The ratio bounds are the constants ratioFactor() divides by, so its result stays between
        // 0.1 and 3.0. The articulate value is a fraction of the threshold, not a level of its
        // own.
        return p::dynamicsLayout (p::dynamicsRange (0.125f, 2.0f, 0.001f), p::Detection::rms,
                                  p::centredGain (SqueezelAudioProcessor::inputGainId, "Input Gain", "db"),
                                  p::centredGain (SqueezelAudioProcessor::outputGainId, "Output Gain", "db"),
                                  p::continuous (SqueezelAudioProcessor::thresholdId, "Threshold", "db", 0.02f, 0.25f, 0.0001f, 0.5f,
                                                 std::pow (10.0f, -18.0f * 0.05f)),
                                  p::continuous (SqueezelAudioProcessor::articulateId, "Articulate", "db", 0.25f, 1.0f, 0.0001f, 0.5f,
                                                 std::pow (10.0f, -0.6f)),
                                  p::continuous (SqueezelAudioProcessor::ratioId, "Ratio", "", SqueezelAudioProcessor::ratioStart,
                                                 SqueezelAudioProcessor::ratioEnd, 0.01f, 1.0f, 3.0f));
    }
}

//==============================================================================
SqueezelAudioProcessor::SqueezelAudioProcessor()
    : DynamicsProcessor ({ velmora::build::productName, velmora::build::productVersion },
                         createParameterLayout(), 4),
      articulateValue (rawParameterValue (articulateId)),
      ratioValue (rawParameterValue (ratioId))
{
}

SqueezelAudioProcessor::~SqueezelAudioProcessor()
{
    // Stopped before this class's members go, so that no late timer callback finds them destroyed.
    stopTimer();
}

juce::AudioProcessorEditor* SqueezelAudioProcessor::createEditor()
{
    return new SqueezelAudioProcessorEditor (*this, valueTreeState);
}

//==============================================================================
double SqueezelAudioProcessor::ratioFactor (float ratio) noexcept
{
    // A ratio of 3 is a quarter of the way from 2 to 6, giving 3.0 - 0.25 × 2.9 = 2.275.
    const auto proportion = (ratio - ratioStart) / (ratioEnd - ratioStart);
    return (double) (3.0f - proportion * 2.9f);
}

double SqueezelAudioProcessor::rawGain (double level, double threshold, double articulationLevel,
                                        double factor, double levelTrend) noexcept
{
    // With threshold 0.1, articulation level 0.025 and factor 2, a level of 0.2 gives 1 - 0.1 /
    // 0.25 = 0.6, and a falling level of 0.05 gives 1 + 0.05 / 0.1 = 1.5. When articulate is 1.0
    // the two levels coincide and no boost is possible.
    if (level > articulationLevel && (level > threshold || levelTrend < 0.0))
        return 1.0 - (level - threshold) / (articulationLevel * factor + level);

    return 1.0;
}

double SqueezelAudioProcessor::smoothedGain (double raw, const velmora::GainHistory& history) noexcept
{
    // Earlier outputs feed back: from all 1.0, a steady raw gain of 0.6 gives 0.9, then 0.875.
    return (raw + history[2] + history[1] + history[0]) * 0.25;
}

double SqueezelAudioProcessor::detectMeanLevel (int numInputChannels)
{
    // Taken before this block's level is entered, so the trend covers earlier blocks only. It also
    // frees the newest place, which setNewest() fills below.
    levelTrend = levelHistory.advance();

    const auto numChannels = juce::jmin (numInputChannels, (int) maxChannels);
    auto sum = 0.0;

    for (int ch = 0; ch < numChannels; ++ch)
        sum += inputLevel[(size_t) ch].get();

    // No input channel means no level, not a division by zero.
    const auto mean = numChannels > 0 ? sum / numChannels : 0.0;

    // A level that is not finite would spoil the trend for a whole window.
    levelHistory.setNewest (std::isfinite (mean) ? mean : 0.0);
    return mean;
}

double SqueezelAudioProcessor::computeGain (double detectorLevel)
{
    const auto threshold = (double) thresholdValue->load();
    const auto articulationLevel = threshold * (double) articulateValue->load();
    // levelTrend is the one detectMeanLevel() stored for this same block.
    const auto raw = rawGain (detectorLevel, threshold, articulationLevel, ratioFactor (ratioValue->load()), levelTrend);

    return smoothedGain (raw, gainHistory);
}

void SqueezelAudioProcessor::publishGain (double gain)
{
    // The peak indicator reads its own atomic, so both must be written to keep the meter's two
    // readings in step.
    meterPeakGain = gain;
    meterGain = gain;
}
