#include "CeilorAudioProcessor.h"

#include "dynamics/DynamicsParameters.h"

namespace
{
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
    {
        namespace p = velmora::parameters;

        return p::dynamicsLayout (p::dynamicsRange (0.25f, 1.0f, 0.001f), p::Detection::peak,
                                  p::centredGain ("inputgain", "Input Gain", "dB"),
                                  p::centredGain ("outputgain", "Output Gain", "dB"),
                                  p::continuous ("threshold", "Threshold", "dB", 0.25f, 1.0f, 0.0001f, 0.5f,
                                                 std::pow (10.0f, -0.1f)));
    }
}

//==============================================================================
CeilorAudioProcessor::CeilorAudioProcessor()
    : DynamicsProcessor (stereoBuses(), "Ceilor", createParameterLayout(), 2)
{
    productVersion = "5.7.2";
    startTimer (10);
}

CeilorAudioProcessor::~CeilorAudioProcessor()
{
    stopTimer();
}

juce::AudioProcessorEditor* CeilorAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

bool CeilorAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // A missing bus counts as no channels.
    const auto numIns = layouts.getMainInputChannels();
    return numIns == layouts.getMainOutputChannels() && numIns >= 1 && numIns <= 2;
}

//==============================================================================
double CeilorAudioProcessor::rawGain (double level, double threshold) noexcept
{
    return level > threshold ? 1.0 - 0.4 * (level - threshold) : 1.0;
}

double CeilorAudioProcessor::computeGain (double detectorLevel)
{
    return rawGain (detectorLevel, (double) thresholdValue->load());
}
