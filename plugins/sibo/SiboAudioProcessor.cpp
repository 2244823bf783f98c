/*
 * Turns a detected level into a gain that falls as the level rises past the threshold. The
 * inherited processing supplies the level to computeGain(), which reads the current threshold and
 * depth, applies the logarithmic law and averages the result with earlier gains. The constructor
 * looks up the depth and high-pass values once, and later reads go through those atomic pointers.
 */
#include "SiboAudioProcessor.h"
#include "SiboAudioProcessorEditor.h"

#include "BuildIdentity.h"
#include "dynamics/DynamicsParameters.h"

namespace
{
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
    {
        namespace p = velmora::parameters;

        // Evaluated for the base constructor, before any member exists, so only static ids are
        // usable here. The depth bounds 1 to 10 must match depthRange, from which depthFactor()
        // works.
        return p::dynamicsLayout (p::dynamicsRange (std::pow (10.0f, -0.75f), 1.0f, 0.01f), p::Detection::rms,
                                  p::centredGain (SiboAudioProcessor::inputGainId, "Input Gain", "db"),
                                  p::centredGain (SiboAudioProcessor::outputGainId, "Output Gain", "db"),
                                  p::continuous (SiboAudioProcessor::thresholdId, "Threshold", "db", 0.005f, 0.25f, 0.0001f, 0.5f,
                                                 std::pow (10.0f, -1.2f)),
                                  p::continuous (SiboAudioProcessor::highPassId, "HighPass Hz", "Hz", 3.0f, 9.0f, 0.001f, 1.0f, 4.5f),
                                  p::continuous (SiboAudioProcessor::depthId, "Depth", "db", 1.0f, 10.0f, 0.01f, 1.0f, 3.0f));
    }
}

//==============================================================================
SiboAudioProcessor::SiboAudioProcessor()
    : SideChainDynamicsProcessor ({ velmora::build::productName, velmora::build::productVersion },
                                  createParameterLayout(), 5),
      highPassValue (rawParameterValue (highPassId)),
      depthValue (rawParameterValue (depthId))
{
}

SiboAudioProcessor::~SiboAudioProcessor()
{
    // Stopped while the object is still whole, so no timer callback can reach a partly destroyed
    // processor.
    stopTimer();
}

juce::AudioProcessorEditor* SiboAudioProcessor::createEditor()
{
    return new SiboAudioProcessorEditor (*this, valueTreeState);
}

//==============================================================================
double SiboAudioProcessor::rawGain (double level, double threshold, double depthFactor) noexcept
{
    // With threshold 0.1 and factor 0.8, a level of 0.2 gives 1 - log10 (0.2 / 0.08), about 0.60.
    // A NaN level fails the test and gives 1.0.
    if (level > threshold)
        return 1.0 - std::log10 (level / (threshold * depthFactor));

    return 1.0;
}

double SiboAudioProcessor::smoothedGain (double raw, const velmora::GainHistory& history) noexcept
{
    // The history holds smoothed gains, so a change keeps feeding back: from all 1.0, a steady raw
    // gain of 0.5 gives 0.9, then 0.88.
    return (raw + history[3] + history[2] + history[1] + history[0]) * 0.2;
}

double SiboAudioProcessor::depthFactor() const noexcept
{
    // Linear in depth: the default 3.0 gives 1 - 0.9 × 2 / 9 = 0.8.
    const auto depth = (double) depthValue->load();
    return 1.0 - 0.9 * (depth - depthRange.start) / (depthRange.end - depthRange.start);
}

double SiboAudioProcessor::computeGain (double detectorLevel)
{
    const auto threshold = (double) thresholdValue->load();
    return smoothedGain (rawGain (detectorLevel, threshold, depthFactor()), gainHistory);
}
