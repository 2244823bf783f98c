/*
 * Supplies the limiter's parameters and its gain law. The shared dynamics base takes this class as
 * its template argument and is its friend, so it can reach the private computeGain. Level and
 * threshold are compared as linear amplitudes, not as decibels.
 */
#include "CeilorAudioProcessor.h"

#include "BuildIdentity.h"
#include "CeilorAudioProcessorEditor.h"
#include "dynamics/DynamicsParameters.h"

namespace
{
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
    {
        namespace p = velmora::parameters;

        // The threshold default, 10 to the power -0.1, is about 0.794, or -2 dB as an amplitude;
        // its lowest value, 0.25, is about -12 dB.
        return p::dynamicsLayout (p::dynamicsRange (0.25f, 1.0f, 0.001f), p::Detection::peak,
                                  p::centredGain (CeilorAudioProcessor::inputGainId, "Input Gain", "dB"),
                                  p::centredGain (CeilorAudioProcessor::outputGainId, "Output Gain", "dB"),
                                  p::continuous (CeilorAudioProcessor::thresholdId, "Threshold", "dB", 0.25f, 1.0f, 0.0001f, 0.5f,
                                                 std::pow (10.0f, -0.1f)));
    }
}

//==============================================================================
CeilorAudioProcessor::CeilorAudioProcessor()
    : DynamicsProcessor ({ velmora::build::productName, velmora::build::productVersion },
                         createParameterLayout(), 2, dynamicsOptions (velmora::BusRule::equalMonoOrStereoCounts))
{
}

CeilorAudioProcessor::~CeilorAudioProcessor()
{
    // Ends the timer callbacks before the object starts to come apart, even if releaseResources
    // was never called.
    stopTimer();
}

juce::AudioProcessorEditor* CeilorAudioProcessor::createEditor()
{
    return new CeilorAudioProcessorEditor (*this, valueTreeState);
}

//==============================================================================
double CeilorAudioProcessor::rawGain (double level, double threshold) noexcept
{
    // With a threshold of 0.5, a level of 1.0 gives 1 - 0.4 × 0.5 = 0.8, while a level of exactly
    // 0.5 still gives 1.0.
    return level > threshold ? 1.0 - 0.4 * (level - threshold) : 1.0;
}

double CeilorAudioProcessor::computeGain (double detectorLevel)
{
    return rawGain (detectorLevel, (double) thresholdValue->load());
}
