#include "PluginLoader.h"
#include "SiboAudioProcessor.h"
#include "support/HostDriver.h"

#include <gtest/gtest.h>

namespace velmora::test
{

class SiboVst3 : public ::testing::Test
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;

    void SetUp() override
    {
        juce::String error;
        plugin = PluginLoader::load (format, SIBO_VST3_BUNDLE, sampleRate, blockSize, error);
        ASSERT_NE (plugin, nullptr) << error;
    }

    void prepare (juce::AudioProcessor& processor, bool doublePrecision)
    {
        processor.setProcessingPrecision (doublePrecision ? juce::AudioProcessor::doublePrecision
                                                          : juce::AudioProcessor::singlePrecision);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    /** The plug-in's own parameter with the given ID, found by name. */
    juce::AudioProcessorParameter* hostedParameter (const juce::String& name)
    {
        for (auto* p : plugin->getParameters())
            if (p->getName (100) == name)
                return p;

        return nullptr;
    }

    juce::VST3PluginFormat format;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_F (SiboVst3, DescribesItselfAsTheDeEsser)
{
    const auto descriptions = PluginLoader::describe (format, SIBO_VST3_BUNDLE);
    ASSERT_EQ (descriptions.size(), 1);

    const auto& d = *descriptions[0];
    EXPECT_EQ (d.name, "Sibo");
    EXPECT_EQ (d.manufacturerName, "Velmora");
    EXPECT_EQ (d.version, "1.6.2");
    EXPECT_EQ (d.category, "Fx|Dynamics");
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (d.numInputChannels, 2);
    EXPECT_EQ (d.numOutputChannels, 2);
}

TEST_F (SiboVst3, ParametersInOrderThenTheHostBypass)
{
    const char* names[] = { "Input Gain", "Output Gain", "Threshold", "HighPass Hz", "Depth",
                            "Dynamics", "Host Meter", "Mode Select", "Plugin Bypass", "Bypass" };

    const auto& parameters = plugin->getParameters();
    ASSERT_EQ (parameters.size(), (int) std::size (names));

    for (int i = 0; i < parameters.size(); ++i)
        EXPECT_EQ (parameters[i]->getName (100), names[i]) << i;

    EXPECT_FALSE (parameters[6]->isAutomatable());
    EXPECT_TRUE (parameters[0]->isAutomatable());
    EXPECT_EQ (plugin->getBypassParameter(), parameters[9]);
}

TEST_F (SiboVst3, AtItsDefaultsAudioPassesBitForBit)
{
    for (auto doublePrecision : { false, true })
    {
        SCOPED_TRACE (doublePrecision ? "double" : "float");
        prepare (*plugin, doublePrecision);

        for (int block = 0; block < 8; ++block)
        {
            if (doublePrecision)
            {
                auto buffer = makeSine<double> (2, blockSize, 0.02, 5000.0, sampleRate, block * blockSize);
                const auto input = buffer;
                HostDriver::process (*plugin, buffer);
                ASSERT_TRUE (buffersEqual (buffer, input)) << "block " << block;
            }
            else
            {
                auto buffer = makeSine<float> (2, blockSize, 0.02, 5000.0, sampleRate, block * blockSize);
                const auto input = buffer;
                HostDriver::process (*plugin, buffer);
                ASSERT_TRUE (buffersEqual (buffer, input)) << "block " << block;
            }
        }

        plugin->releaseResources();
    }
}

/** Runs the same settings and blocks through the hosted plug-in and an
    in-process processor and compares the outputs sample by sample.
*/
template <typename Sample>
static void compareWithInProcess (juce::AudioPluginInstance& plugin, int blockSize, double sampleRate)
{
    SiboAudioProcessor local;
    local.stopTimer();
    ASSERT_TRUE (HostDriver::prepare (local, 2, std::is_same_v<Sample, double>, sampleRate, blockSize));

    // Same normalised values on both sides, as a host's automation sends them.
    const std::pair<int, float> settings[] = { { 0, 0.7f }, { 2, 0.3f }, { 4, 0.8f }, { 7, 1.0f } };

    for (auto [index, normalised] : settings)
    {
        plugin.getParameters()[index]->setValueNotifyingHost (normalised);
        local.getParameters()[index]->setValueNotifyingHost (normalised);
    }

    for (int block = 0; block < 6; ++block)
    {
        auto hosted = makeSine<Sample> (2, blockSize, 0.6, 7000.0, sampleRate, block * blockSize);
        auto inProcess = hosted;

        HostDriver::process (plugin, hosted);
        HostDriver::process (local, inProcess);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (hosted.getSample (ch, i), inProcess.getSample (ch, i))
                    << "block " << block << " channel " << ch << " sample " << i;
    }

    EXPECT_LT (local.gainHistory.current(), 1.0);
}

TEST_F (SiboVst3, ProcessesExactlyAsInProcessInBothPrecisions)
{
    prepare (*plugin, false);
    compareWithInProcess<float> (*plugin, blockSize, sampleRate);
    plugin->releaseResources();

    juce::String error;
    plugin = PluginLoader::load (format, SIBO_VST3_BUNDLE, sampleRate, blockSize, error);
    ASSERT_NE (plugin, nullptr) << error;
    prepare (*plugin, true);
    compareWithInProcess<double> (*plugin, blockSize, sampleRate);
}

TEST_F (SiboVst3, StateRoundTripsThroughTheHostInterface)
{
    auto& parameters = plugin->getParameters();
    const float values[] = { 0.25f, 0.75f, 0.4f, 0.9f, 0.1f, 0.6f };

    // What the plug-in makes of each value: it keeps parameters on their grids.
    SiboAudioProcessor reference;
    std::vector<float> expected;

    for (int i = 0; i < (int) std::size (values); ++i)
    {
        parameters[i]->setValueNotifyingHost (values[i]);
        reference.getParameters()[i]->setValueNotifyingHost (values[i]);
        expected.push_back (reference.getParameters()[i]->getValue());
    }

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    juce::String error;
    auto second = PluginLoader::load (format, SIBO_VST3_BUNDLE, sampleRate, blockSize, error);
    ASSERT_NE (second, nullptr) << error;
    second->setStateInformation (state.getData(), (int) state.getSize());

    for (int i = 0; i < (int) expected.size(); ++i)
        EXPECT_NEAR (second->getParameters()[i]->getValue(), expected[(size_t) i], 1.0e-6f) << i;
}

TEST_F (SiboVst3, SavedStateCarriesTheParameterTreeInsideTheBankLayout)
{
    plugin->getParameters()[4]->setValueNotifyingHost (1.0f);   // depth 10

    juce::MemoryBlock hostState;
    plugin->getStateInformation (hostState);
    const auto state = PluginLoader::vst3ComponentState (hostState);
    ASSERT_GT (state.getSize(), 160u);

    // After the client's own header sits the 'CcnK' bank with our chunk at offset 160.
    const auto* bytes = static_cast<const char*> (state.getData());
    int found = -1;

    for (int i = 0; i + 4 <= (int) state.getSize(); ++i)
        if (std::memcmp (bytes + i, "CcnK", 4) == 0) { found = i; break; }

    ASSERT_GE (found, 0) << "no bank in the saved state";
    EXPECT_EQ (std::memcmp (bytes + found + 8, "FBCh", 4), 0);
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + found + 16), (juce::uint32) juce::ByteOrder::bigEndianInt ("Sibo"));
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + found + 20), 0x10602u);

    const auto chunkSize = (int) juce::ByteOrder::bigEndianInt (bytes + found + 156);
    const auto tree = juce::ValueTree::readFromData (bytes + found + 160, (size_t) chunkSize);
    ASSERT_TRUE (tree.isValid());
    EXPECT_EQ (tree.getType().toString(), "Sibo");
    EXPECT_EQ ((double) tree.getChildWithProperty ("id", "depth").getProperty ("value"), 10.0);
}

TEST_F (SiboVst3, EditorOpensAndClosesTwice)
{
    ASSERT_TRUE (plugin->hasEditor());

    for (int round = 0; round < 2; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr) << "round " << round;
        EXPECT_EQ (editor->getWidth(), 380);
        EXPECT_EQ (editor->getHeight(), 420);

        // Let the meters' and buttons' timers run while the window is open.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    }

    EXPECT_EQ (plugin->getActiveEditor(), nullptr);
}

} // namespace velmora::test
