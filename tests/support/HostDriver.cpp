/*
 * Takes a processor through the steps of a host: agree on a bus layout, set precision and block
 * details, prepare, then reach parameters by ID. prepare() has to succeed before process() is
 * called. setParameter() and getParameter() both look the parameter up through parameter() and
 * convert between its own units and the normalised value. A refused layout comes back as false,
 * while an unknown parameter ID throws.
 */
#include "HostDriver.h"

namespace velmora::test
{

bool HostDriver::prepare (juce::AudioProcessor& processor, int numChannels, bool doublePrecision,
                          double sampleRate, int blockSize, int numOutputChannels)
{
    const auto input = juce::AudioChannelSet::canonicalChannelSet (numChannels);
    const auto output = numOutputChannels > 0 ? juce::AudioChannelSet::canonicalChannelSet (numOutputChannels) : input;
    auto layout = mainBuses (input, output);

    // A product whose output is fixed (mono or stereo into stereo) keeps its
    // own output bus.
    if (numOutputChannels <= 0 && ! processor.checkBusesLayoutSupported (layout))
        layout.outputBuses.getReference (0) = processor.getChannelLayoutOfBus (false, 0);

    // On refusal nothing below has run, so a caller may try again with another channel count.
    if (! processor.setBusesLayout (layout))
        return false;

    // Precision, rate and block size are set first, so that prepareToPlay can already query them
    // from the processor.
    processor.setProcessingPrecision (doublePrecision ? juce::AudioProcessor::doublePrecision
                                                      : juce::AudioProcessor::singlePrecision);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    return true;
}

std::vector<bool> HostDriver::precisionsOf (const juce::AudioProcessor& processor)
{
    if (processor.supportsDoublePrecisionProcessing())
        return { false, true };

    return { false };
}

int maxChannelsOfMainBus (const juce::AudioProcessor& processor, bool isInput)
{
    const auto* bus = processor.getBus (isInput, 0);
    // A processor without that bus, such as an instrument with no input, counts as 0 channels.
    return bus != nullptr ? bus->getMaxSupportedChannels (64) : 0;
}

juce::AudioProcessor::BusesLayout mainBuses (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (input);
    layout.outputBuses.add (output);
    return layout;
}

juce::RangedAudioParameter& HostDriver::parameter (const juce::AudioProcessor& processor, const juce::String& parameterId)
{
    // A parameter that is no RangedAudioParameter is passed over, since the callers need its range
    // to convert values. The ID must match exactly, case included.
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            if (ranged->getParameterID() == parameterId)
                return *ranged;

    throw std::runtime_error ("no parameter " + parameterId.toStdString());
}

void HostDriver::setParameter (juce::AudioProcessor& processor, const juce::String& parameterId, float value)
{
    auto& p = parameter (processor, parameterId);
    // On a linear range of -60 to 0, a value of -15 is sent as 0.75.
    p.setValueNotifyingHost (p.convertTo0to1 (value));
}

float HostDriver::getParameter (const juce::AudioProcessor& processor, const juce::String& parameterId)
{
    auto& p = parameter (processor, parameterId);
    return p.convertFrom0to1 (p.getValue());
}

} // namespace velmora::test
