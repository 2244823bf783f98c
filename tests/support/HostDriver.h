#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <vector>

namespace velmora::test
{

/** Drives a processor the way a host does: layout, precision, sample rate and
    block size, then prepareToPlay; parameters are set through their
    normalised value by ID, as automation reaches them.

    prepare() gives the input bus numChannels channels and the output bus
    numOutputChannels (as many as the input when 0), unless the processor
    refuses the same count: then the output keeps its own channels (a product
    that turns mono or stereo into stereo).
*/
struct HostDriver
{
    static constexpr double defaultSampleRate = 48000.0;

    static bool prepare (juce::AudioProcessor& processor, int numChannels = 2,
                         bool doublePrecision = false, double sampleRate = defaultSampleRate,
                         int blockSize = 512, int numOutputChannels = 0);

    static void setParameter (juce::AudioProcessor& processor, const juce::String& parameterId, float value);
    static float getParameter (const juce::AudioProcessor& processor, const juce::String& parameterId);
    static juce::RangedAudioParameter& parameter (const juce::AudioProcessor& processor, const juce::String& parameterId);

    /** The precisions a host may process the processor in: single, and
        double when the processor offers it.
    */
    static std::vector<bool> precisionsOf (const juce::AudioProcessor& processor);

    template <typename Sample>
    static void process (juce::AudioProcessor& processor, juce::AudioBuffer<Sample>& buffer)
    {
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }
};

/** The most channels the processor's main input or output bus takes (up to
    64): what a host that cannot choose a layout, such as a VST2 host, is told.
*/
int maxChannelsOfMainBus (const juce::AudioProcessor& processor, bool isInput);

/** A layout of one main input and one main output bus. */
juce::AudioProcessor::BusesLayout mainBuses (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output);

/** A block with a sine of the given peak and frequency on every channel. */
template <typename Sample>
juce::AudioBuffer<Sample> makeSine (int numChannels, int numSamples, double peak, double frequency,
                                    double sampleRate = HostDriver::defaultSampleRate, int startSample = 0)
{
    juce::AudioBuffer<Sample> buffer (numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, (Sample) (peak * std::sin (juce::MathConstants<double>::twoPi
                                                                * frequency * (startSample + i) / sampleRate)));

    return buffer;
}

/** A seeded noise block at the given peak on every channel. */
template <typename Sample>
juce::AudioBuffer<Sample> makeNoise (int numChannels, int numSamples, float peak, juce::int64 seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<Sample> buffer (numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, (Sample) (peak * (2.0f * random.nextFloat() - 1.0f)));

    return buffer;
}

/** A block with the same value in every sample of every channel. */
template <typename Sample>
juce::AudioBuffer<Sample> makeConstant (int numChannels, int numSamples, Sample value)
{
    juce::AudioBuffer<Sample> buffer (numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), value, numSamples);

    return buffer;
}

/** True when every sample of the buffer is a finite number. */
template <typename Sample>
bool allFinite (const juce::AudioBuffer<Sample>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return false;

    return true;
}

template <typename Sample>
bool buffersEqual (const juce::AudioBuffer<Sample>& a, const juce::AudioBuffer<Sample>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (ch, i) != b.getSample (ch, i))
                return false;

    return true;
}

} // namespace velmora::test
