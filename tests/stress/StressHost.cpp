/*
 * Prepares a processor, feeds it generated blocks and checks what comes back, and helps tests set,
 * read and check its parameters. prepare() must come before process(): it picks the precision,
 * counts the channels and sizes the buffers that process() then fills and hands over in place. The
 * signal's random source, the sample position and the allocation total live in the host and carry
 * on through later prepares.
 */
#include "StressHost.h"

#include "support/AudioThreadProbe.h"

#include <gtest/gtest.h>

namespace velmora::test
{

StressHost::StressHost (std::unique_ptr<juce::AudioProcessor> processorToDrive, juce::int64 signalSeed)
    : driven (std::move (processorToDrive)),
      signalRandom (signalSeed)
{
    jassert (driven != nullptr);
}

std::vector<bool> StressHost::precisions() const
{
    if (driven->supportsDoublePrecisionProcessing())
        return { false, true };

    return { false };
}

void StressHost::prepare (double sampleRate, int maximumBlockSize, bool doublePrecision)
{
    usesDouble = doublePrecision;
    // Set before prepareToPlay, so that the processor prepares for the precision its blocks will
    // come in.
    driven->setProcessingPrecision (doublePrecision ? juce::AudioProcessor::doublePrecision
                                                    : juce::AudioProcessor::singlePrecision);

    // A plug-in format's client tells its processor the rate and block size
    // before prepareToPlay; JUCE's hosting of a loaded plug-in does that
    // itself, and skips a prepare whose details it was already given.
    if (dynamic_cast<juce::AudioPluginInstance*> (driven.get()) == nullptr)
        driven->setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);

    driven->prepareToPlay (sampleRate, maximumBlockSize);

    // Blocks are processed in place, so the buffer needs room for the larger side: 1 input and 2
    // outputs make 2 channels.
    channels = juce::jmax (driven->getTotalNumInputChannels(), driven->getTotalNumOutputChannels());
    // Sized to the capacity rather than maximumBlockSize, so a block longer than the prepared
    // maximum still fits.
    floats.setSize (channels, bufferCapacity);
    doubles.setSize (channels, bufferCapacity);
    midi.ensureSize (256);
}

void StressHost::release()
{
    driven->releaseResources();
}

bool StressHost::process (int numSamples, StressInput input, bool hostBypass)
{
    jassert (numSamples <= bufferCapacity);
    return usesDouble ? processIn (doubles, numSamples, input, hostBypass)
                      : processIn (floats, numSamples, input, hostBypass);
}

template <typename Sample>
bool StressHost::processIn (juce::AudioBuffer<Sample>& buffer, int numSamples, StressInput input, bool hostBypass)
{
    fillBlock (buffer, numSamples, input, signalRandom, position);
    position += numSamples;

    juce::AudioBuffer<Sample> block (buffer.getArrayOfWritePointers(), channels, 0, numSamples);
    midi.clear();

    {
        // The braces end the probe before the output check, and the filling came before it, so
        // only the processor's call is counted.
        AudioThreadProbe probe;

        if (hostBypass)
            driven->processBlockBypassed (block, midi);
        else
            driven->processBlock (block, midi);

        allocationCount += probe.allocations();
    }

    return isFiniteBlock (block, numSamples);
}

//==============================================================================
float randomNormalisedValue (juce::Random& random)
{
    // 0 and 1 each come up once in 8 draws on average; nextFloat() stays below 1, so the upper end
    // needs a case of its own.
    switch (random.nextInt (8))
    {
        case 0:  return 0.0f;
        case 1:  return 1.0f;
        default: return random.nextFloat();
    }
}

void setRandomValues (juce::AudioProcessor& processor, const std::vector<int>& indices, juce::Random& random)
{
    const auto& parameters = processor.getParameters();

    for (auto index : indices)
        parameters[index]->setValueNotifyingHost (randomNormalisedValue (random));
}

::testing::AssertionResult parametersInRange (const juce::AudioProcessor& processor)
{
    juce::StringArray outside;

    for (auto* parameter : processor.getParameters())
    {
        const auto normalised = parameter->getValue();
        auto inRange = std::isfinite (normalised) && normalised >= 0.0f && normalised <= 1.0f;

        // Parameters of other types have only their normalised value checked.
        if (auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameter))
        {
            const auto& range = ranged->getNormalisableRange();
            const auto value = ranged->convertFrom0to1 (normalised);
            inRange = inRange && value >= range.start && value <= range.end;
        }

        if (! inRange)
            outside.add (parameter->getName (64) + " at " + juce::String (normalised));
    }

    if (outside.isEmpty())
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "out of range: " << outside.joinIntoString (", ");
}

std::vector<float> valuesOf (const juce::AudioProcessor& processor, const std::vector<int>& indices)
{
    std::vector<float> values;

    // Keeps the order of indices, so two results for the same list can be compared place by place.
    for (auto index : indices)
        values.push_back (processor.getParameters()[index]->getValue());

    return values;
}

} // namespace velmora::test
