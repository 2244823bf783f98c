/*
 * Declares the parameters and runs each audio block through input gain, delay and output gain. The
 * constructor looks up the parameters' atomic values once; the audio thread and the tail
 * calculation then load them directly. The host has to call prepareToPlay before processing, since
 * it readies the delay for one sample type and a block of the other type is left without gain or
 * echo. Each block copies the current settings into the delay before it runs, so a parameter
 * change takes effect at the next block.
 */
#include "EchorAudioProcessor.h"
#include "EchoTail.h"
#include "EchorAudioProcessorEditor.h"
#include "EchorTextConversions.h"

#include "BuildIdentity.h"
#include "frame/ParameterFactory.h"

namespace
{
    // The ranges are in the units the rest of the code reads: balance and feedback as factors from
    // 0 to 1, delay times in milliseconds. Saved projects and automation find parameters by these
    // ids, so changing an id cuts them off.
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
    {
        namespace p = velmora::parameters;
        using P = EchorAudioProcessor;

        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (p::centredGain (P::inputGainId, "Input Gain", "db"),
                    p::centredGain (P::outputGainId, "Output Gain", "db"),
                    p::continuous (P::wetDryLeftId, "Wet/Dry Level Left", "", 0.0f, 1.0f, 0.001f, 1.0f, 0.5f, echorText::wetDry()),
                    p::continuous (P::wetDryRightId, "Wet/Dry Level Right", "", 0.0f, 1.0f, 0.001f, 1.0f, 0.5f, echorText::wetDry()),
                    p::continuous (P::lowPassLeftId, "LowPass Left", "Hz", 1.0f, 20.0f, 0.1f, 1.0f, 20.0f, echorText::kilohertz()),
                    p::continuous (P::lowPassRightId, "LowPass Right", "Hz", 1.0f, 20.0f, 0.1f, 1.0f, 20.0f, echorText::kilohertz()),
                    p::continuous (P::feedbackLeftId, "Feedback Left", "%", 0.0f, 1.0f, 0.01f, 1.0f, 0.5f, echorText::percent()),
                    p::continuous (P::feedbackRightId, "Feedback Right", "%", 0.0f, 1.0f, 0.01f, 1.0f, 0.5f, echorText::percent()),
                    p::continuous (P::delayTimeLeftId, "Left Delay Time", "ms", 1.0f, 1500.0f, 0.1f, 1.0f, 500.0f),
                    p::continuous (P::delayTimeRightId, "Right Delay Time", "ms", 1.0f, 1500.0f, 0.1f, 1.0f, 500.0f),
                    p::switchParameter (P::bypassId, "Plugin Bypass", 0.0f));
        return layout;
    }

    velmora::ProcessorFrame::Options echorOptions()
    {
        velmora::ProcessorFrame::Options options;
        // A mono input is the case processSamples widens by copying channel 0 to channel 1.
        options.busRule = velmora::BusRule::monoOrStereoIntoStereo;
        options.resetsOnRelease = true;
        return options;
    }
}

// The base class receives the layout and is built first, so the parameters exist by the time the
// members look them up. Each id used here must also be in createParameterLayout, because the
// pointers are later dereferenced without a check.
EchorAudioProcessor::EchorAudioProcessor()
    : ProductProcessor ({ velmora::build::productName, velmora::build::productVersion },
                        BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                         .withOutput ("Output", juce::AudioChannelSet::stereo(), true),
                        createParameterLayout(), echorOptions()),
      inputGainValue (rawParameterValue (inputGainId)),
      wetDryValue { rawParameterValue (wetDryLeftId), rawParameterValue (wetDryRightId) },
      lowPassValue { rawParameterValue (lowPassLeftId), rawParameterValue (lowPassRightId) },
      feedbackValue { rawParameterValue (feedbackLeftId), rawParameterValue (feedbackRightId) },
      delayTimeValue { rawParameterValue (delayTimeLeftId), rawParameterValue (delayTimeRightId) },
      outputGainValue (rawParameterValue (outputGainId)),
      bypassValue (rawParameterValue (bypassId))
{
}

EchorAudioProcessor::~EchorAudioProcessor() = default;

//==============================================================================
void EchorAudioProcessor::prepareToPlay (double sampleRate, int)
{
    currentSampleRate = sampleRate;
    // The precision chosen here decides which sample type isPreparedFor accepts in processSamples.
    // A host that changes precision has to prepare again.
    delay.prepare (sampleRate, isUsingDoublePrecision());
    reset();
}

void EchorAudioProcessor::reset()
{
    // Only the delay is cleared. The last applied gains stay, so a gain that is not finite still
    // has a value to fall back on after a reset.
    delay.reset();
}

juce::AudioProcessorEditor* EchorAudioProcessor::createEditor()
{
    return new EchorAudioProcessorEditor (*this, valueTreeState);
}

double EchorAudioProcessor::getTailLengthSeconds() const
{
    // A bypassed block clears the delay: nothing follows the input.
    if (bypassValue->load() >= 0.5f)
        return 0.0;

    const auto side = [this] (int index)
    {
        // The values are matched to the fields by position, in a different order from
        // sideSettings. All three are floats, so a swap would compile without a word.
        return echoTail::Side { delayTimeValue[index]->load(), feedbackValue[index]->load(), wetDryValue[index]->load() };
    };

    const auto seconds = echoTail::seconds (side (0), side (1), (double) inputGainValue->load() * (double) outputGainValue->load());

    // Format clients turn the seconds into a 32-bit count of samples.
    if (seconds * juce::jmax (1.0, currentSampleRate.get()) >= (double) std::numeric_limits<juce::int32>::max())
        return std::numeric_limits<double>::infinity();

    // At 48 kHz the count above is reached after about 44739 seconds; shorter tails are returned
    // as they are.
    return seconds;
}

//==============================================================================
template <typename Sample>
void EchorAudioProcessor::processSamples (juce::AudioBuffer<Sample>& buffer)
{
    if (const auto rate = getSampleRate(); rate > 0.0)
        currentSampleRate = rate;

    // Published ahead of the early returns below, so the tempo display keeps following the host
    // while the plug-in is bypassed.
    positionInfo.publish (hostPosition::fromPlayHead (getPlayHead()));

    const auto numSamples = buffer.getNumSamples();

    // Comes before the bypass check, so a bypassed mono input is still heard on both sides. A
    // buffer marked as cleared is silent in every channel and needs no copy.
    if (getTotalNumInputChannels() == 1 && buffer.getNumChannels() > 1 && numSamples > 0 && ! buffer.hasBeenCleared())
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);

    if (resetIfBypassed (*bypassValue))
        return;

    // A block in a precision the host never prepared passes unchanged.
    if (! delay.isPreparedFor<Sample>())
        return;

    // Read once, so the side settings and the processing of a block use the same rate.
    const auto sampleRate = currentSampleRate.get();

    for (int side = 0; side < StereoFeedbackDelay::numSides; ++side)
        delay.setSide (side, sideSettings (side), sampleRate);

    applyGainToChannels (buffer, inputGainValue->load(), lastInputGain);
    delay.process (buffer, sampleRate);
    applyGainToChannels (buffer, outputGainValue->load(), lastOutputGain);
}

template <typename Sample>
void EchorAudioProcessor::applyGainToChannels (juce::AudioBuffer<Sample>& buffer, float gain, float& lastGain) noexcept
{
    if (std::isfinite (gain))
        lastGain = gain;

    // The buffer may hold more channels than the output bus or fewer, so the loop stops at the
    // smaller count.
    const auto channels = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

    for (int c = 0; c < channels; ++c)
        buffer.applyGain (c, 0, buffer.getNumSamples(), (Sample) lastGain);
}

DelaySideSettings EchorAudioProcessor::sideSettings (int side) const noexcept
{
    return { wetDryValue[side]->load(), lowPassValue[side]->load(),
             feedbackValue[side]->load(), delayTimeValue[side]->load() };
}

// The template's body is in this source file, so both sample types are instantiated here for
// callers that see only its declaration.
template void EchorAudioProcessor::processSamples (juce::AudioBuffer<float>&);
template void EchorAudioProcessor::processSamples (juce::AudioBuffer<double>&);
