/*
 * A small gain processor whose parameters, buses and programs are handed to its ProductProcessor
 * base at construction. Preparing or resetting takes the gain parameter as the start of the next
 * ramp, and processSamples ramps from there to the parameter's present value. A change of program
 * alters only the reported latency.
 */
#include "StandInAudioProcessor.h"
#include "StandInAudioProcessorEditor.h"

#include "BuildIdentity.h"
#include "dsp/BlockGainRamp.h"
#include "frame/ParameterFactory.h"

namespace
{
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
    {
        namespace p = velmora::parameters;

        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (p::continuous (StandInAudioProcessor::gainId, "Gain", "", 0.0f, 2.0f, 0.001f, 1.0f, 1.0f),
                    p::switchParameter (StandInAudioProcessor::bypassId, "Plugin Bypass", 0.0f));
        return layout;
    }

    velmora::ProcessorFrame::Options standInOptions()
    {
        velmora::ProcessorFrame::Options options;
        // A mono input with a stereo output is the case for which processSamples fills the second
        // channel.
        options.busRule = velmora::BusRule::monoOrStereoIntoStereo;
        options.tailSeconds = StandInAudioProcessor::tailSeconds;
        options.numPrograms = 3;
        return options;
    }
}

StandInAudioProcessor::StandInAudioProcessor()
    : ProductProcessor ({ velmora::build::productName, velmora::build::productVersion },
                        BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                         .withOutput ("Output", juce::AudioChannelSet::stereo(), true),
                        createParameterLayout(), standInOptions()),
      gainValue (rawParameterValue (gainId)),
      bypassValue (rawParameterValue (bypassId))
{
}

StandInAudioProcessor::~StandInAudioProcessor() = default;

void StandInAudioProcessor::prepareToPlay (double sampleRate, int)
{
    currentSampleRate = sampleRate;
    reset();
}

void StandInAudioProcessor::reset()
{
    // Starts the next ramp at the parameter's present value, so the first block does not glide in
    // from an older gain.
    previousGain = (double) gainValue->load();
}

void StandInAudioProcessor::setCurrentProgram (int index)
{
    // Clamps to 0..2 for the three programs, giving latencies of 0, 10 and 20 samples; an index of
    // 7 becomes 2.
    currentProgram = juce::jlimit (0, getNumPrograms() - 1, index);
    setLatencySamples (10 * currentProgram);
    updateHostDisplay (ChangeDetails().withProgramChanged (true));
}

juce::AudioProcessorEditor* StandInAudioProcessor::createEditor()
{
    return new StandInAudioProcessorEditor (*this, valueTreeState);
}

template <typename Sample>
void StandInAudioProcessor::processSamples (juce::AudioBuffer<Sample>& buffer)
{
    // Comes before the bypass check, so a mono input reaches both output channels even when
    // bypassed.
    if (getTotalNumInputChannels() == 1 && buffer.getNumChannels() > 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, buffer.getNumSamples());

    if (resetIfBypassed (*bypassValue))
        return;

    velmora::rampGainAcrossBlock (buffer, previousGain, (double) gainValue->load());
}
