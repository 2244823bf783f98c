/*
 * Sets up the pair that tests compare: the Linux VST loaded through JUCE's hosting and an
 * in-process processor of the same product. setBoth and spreadParameters use both without a check,
 * so SetUp must have succeeded.
 */
#include "HostedVst2Test.h"

#include "PluginLoader.h"

namespace velmora::test
{

void HostedVst2Test::SetUp()
{
    juce::String error;
    hosted = loadVst2 (error);
    ASSERT_NE (hosted, nullptr) << error;

    reference = product.create();
    ASSERT_NE (reference, nullptr);
}

std::unique_ptr<juce::AudioPluginInstance> HostedVst2Test::loadVst2 (juce::String& error)
{
    return PluginLoader::load (format, product.vst2File, sampleRate, blockSize, error);
}

void HostedVst2Test::prepare (juce::AudioProcessor& processor, bool doublePrecision)
{
    // Precision and rate come first, so that the processor can already query them in
    // prepareToPlay.
    processor.setProcessingPrecision (doublePrecision ? juce::AudioProcessor::doublePrecision
                                                      : juce::AudioProcessor::singlePrecision);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

void HostedVst2Test::setBoth (int index, float normalisedValue)
{
    hosted->getParameters()[index]->setValue (normalisedValue);

    // What JUCE's VST2 client does with the host's value on the other side.
    reference->getParameters()[index]->setValueNotifyingHost (normalisedValue);
}

void HostedVst2Test::spreadParameters()
{
    const auto numParameters = reference->getParameters().size();

    // Four parameters get 0.8, 0.6, 0.4 and 0.2: dividing by the count plus one keeps both ends
    // off 0 and 1.
    for (int i = 0; i < numParameters; ++i)
        setBoth (i, (float) (numParameters - i) / (float) (numParameters + 1));
}

} // namespace velmora::test
