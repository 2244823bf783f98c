#pragma once

#include "StressSignals.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace velmora::test
{

/** Drives one processor as a host's audio engine does: prepares it (on the
    message thread), then processes blocks in place in the precision it was
    prepared for, from buffers it sized beforehand. Every processBlock call is
    watched for heap allocations; other work between blocks is not.
*/
class StressHost
{
public:
    /** The longest block any case sends. */
    static constexpr int bufferCapacity = 8192;

    StressHost (std::unique_ptr<juce::AudioProcessor> processorToDrive, juce::int64 signalSeed);

    juce::AudioProcessor& processor() const noexcept   { return *driven; }

    /** The precisions the processor offers: single, and double if it does. */
    std::vector<bool> precisions() const;

    void prepare (double sampleRate, int maximumBlockSize, bool doublePrecision);
    void release();

    /** Fills numSamples of every channel with the input and processes them
        (through processBlockBypassed when hostBypass); true when the output
        is finite. Call it from one thread at a time.
    */
    bool process (int numSamples, StressInput input, bool hostBypass = false);

    /** Allocations made inside processBlock since the host was made. */
    std::size_t allocations() const noexcept    { return allocationCount; }

    int numChannels() const noexcept            { return channels; }

private:
    template <typename Sample>
    bool processIn (juce::AudioBuffer<Sample>& buffer, int numSamples, StressInput input, bool hostBypass);

    std::unique_ptr<juce::AudioProcessor> driven;
    juce::Random signalRandom;
    juce::int64 position = 0;
    int channels = 0;
    bool usesDouble = false;
    std::size_t allocationCount = 0;
    juce::AudioBuffer<float> floats;
    juce::AudioBuffer<double> doubles;
    juce::MidiBuffer midi;
};

/** A normalised value as automation sends it: now and then exactly at
    either end of the range.
*/
float randomNormalisedValue (juce::Random& random);

/** Sets each of the given parameters to a random normalised value, as host
    automation does.
*/
void setRandomValues (juce::AudioProcessor& processor, const std::vector<int>& indices, juce::Random& random);

/** Every parameter's normalised value lies in 0..1 (and, where the processor's
    own parameter is at hand, its value within its range); the failures say
    which do not.
*/
::testing::AssertionResult parametersInRange (const juce::AudioProcessor& processor);

/** The normalised values of the given parameters. */
std::vector<float> valuesOf (const juce::AudioProcessor& processor, const std::vector<int>& indices);

/** The sample rates a host may run at. */
inline const std::vector<double>& stressSampleRates()
{
    static const std::vector<double> rates { 8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 44100.0, 48000.0,
                                             88200.0, 96000.0, 176400.0, 192000.0, 352800.0, 384000.0 };
    return rates;
}

} // namespace velmora::test
