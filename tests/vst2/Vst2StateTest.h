#pragma once

#include "ChunkBank.h"
#include "HostedVst2Test.h"

namespace velmora::test
{

class Vst2State : public HostedVst2Test
{
protected:
    /** The bank a VST2 host saves for the hosted instance. */
    ChunkBank savedBank()
    {
        const auto saved = stateOf (*hosted);
        auto bank = ChunkBank::read (saved);
        EXPECT_TRUE (bank.has_value()) << "a bank of " << saved.getSize() << " bytes";
        return bank.value_or (ChunkBank {});
    }

    /** The normalised values of the first n parameters of an instance. */
    static juce::Array<float> valuesOf (const juce::AudioProcessor& processor, int n)
    {
        juce::Array<float> values;

        for (int i = 0; i < n; ++i)
            values.add (processor.getParameters()[i]->getValue());

        return values;
    }

    int numParameters() const    { return reference->getParameters().size(); }

    static juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }

    static juce::ValueTree treeOf (const juce::MemoryBlock& chunk)
    {
        return juce::ValueTree::readFromData (chunk.getData(), chunk.getSize());
    }

    /** Another instance of the Linux VST, still at its defaults. */
    std::unique_ptr<juce::AudioPluginInstance> freshVst2()
    {
        juce::String error;
        auto instance = loadVst2 (error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }
};

} // namespace velmora::test
