#include "NonFiniteAutomation.h"

#include "support/HostDriver.h"

#include <cmath>
#include <limits>

namespace velmora::test
{

const char* nameOf (NonFinite value)
{
    switch (value)
    {
        case NonFinite::nan:                return "NaN";
        case NonFinite::positiveInfinity:   return "+Inf";
        case NonFinite::negativeInfinity:   return "-Inf";
    }

    return "?";
}

float valueOf (NonFinite value)
{
    using Limits = std::numeric_limits<float>;

    switch (value)
    {
        case NonFinite::nan:                return Limits::quiet_NaN();
        case NonFinite::positiveInfinity:   return Limits::infinity();
        case NonFinite::negativeInfinity:   return -Limits::infinity();
    }

    return 0.0f;
}

AutomationPair::AutomationPair (juce::AudioPluginInstance& hostedPlugin, juce::AudioProcessor& inProcess,
                                double sampleRate, int size)
    : hosted (hostedPlugin), local (inProcess), rate (sampleRate), blockSize (size)
{
    // The in-process instance takes the layout the host set up, so both are
    // fed the same channels (a VST2 instance starts in the widest layout).
    const auto layoutTaken = local.setBusesLayout (hosted.getBusesLayout());
    jassertquiet (layoutTaken);

    for (auto* processor : { (juce::AudioProcessor*) &hosted, &local })
    {
        processor->setProcessingPrecision (juce::AudioProcessor::singlePrecision);
        processor->setRateAndBufferSizeDetails (rate, blockSize);
        processor->prepareToPlay (rate, blockSize);
    }

    // Falling from near 1 for the first to near 0 for the last: a product's
    // own bypass switch, listed last, stays off.
    const auto n = numParameters();

    for (int i = 0; i < n; ++i)
        setBoth (i, (float) (n - i) / (float) (n + 1));
}

int AutomationPair::numParameters() const
{
    return local.getParameters().size();
}

void AutomationPair::automate (int index, float normalisedValue)
{
    hosted.getParameters()[index]->setValueNotifyingHost (normalisedValue);
}

void AutomationPair::setBoth (int index, float normalisedValue)
{
    automate (index, normalisedValue);
    local.getParameters()[index]->setValueNotifyingHost (normalisedValue);
}

float AutomationPair::hostedValue (int index) const
{
    return hosted.getParameters()[index]->getValue();
}

juce::String AutomationPair::processAndCompare (int numBlocks)
{
    const auto numChannels = juce::jmax (local.getTotalNumInputChannels(), local.getTotalNumOutputChannels());

    for (int block = 0; block < numBlocks; ++block)
    {
        auto fromHost = makeSine<float> (numChannels, blockSize, 0.5, 440.0, rate, (int) position);
        // A sine on the first channel, noise of its own on each other one.
        for (int ch = 1; ch < numChannels; ++ch)
        {
            const auto noise = makeNoise<float> (1, blockSize, 0.4f, (int) position + 7919 * ch);
            fromHost.copyFrom (ch, 0, noise, 0, 0, blockSize);
        }

        auto inProcess = fromHost;
        position += blockSize;

        HostDriver::process (hosted, fromHost);
        HostDriver::process (local, inProcess);

        if (! allFinite (fromHost))
            return "block " + juce::String (block) + " of the hosted plug-in is not finite";

        if (! buffersEqual (fromHost, inProcess))
            return "block " + juce::String (block) + " differs from the in-process instance's";
    }

    return {};
}

} // namespace velmora::test
