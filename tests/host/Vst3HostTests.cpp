#include "PluginLoader.h"
#include "CeilorAudioProcessor.h"
#include "SiboAudioProcessor.h"
#include "ThumpaAudioProcessor.h"
#include "ZingoAudioProcessor.h"
#include "dynamics/DynamicsFrame.h"
#include "support/HostDriver.h"

#include <gtest/gtest.h>

namespace velmora::test
{

/** A product with a VST3 build, as the build fixed it. */
struct Vst3Product
{
    const char* name;
    const char* bundle;
    const char* code;
    const char* version;
    int versionCode;
    const char* category;
    std::function<std::unique_ptr<DynamicsFrame>()> create;

    /** Normalised values, by parameter ID, under which the product's law acts
        on a 7 kHz sine of peak 0.6.
    */
    std::vector<std::pair<const char*, float>> activeSettings;

    int editorWidth, editorHeight;    // 0 while the product shows the generic editor
};

/** Test names and failure messages name the product, not the bytes of the row. */
void PrintTo (const Vst3Product& product, std::ostream* os)    { *os << product.name; }

template <class Processor>
std::unique_ptr<DynamicsFrame> make()    { return std::make_unique<Processor>(); }

static const Vst3Product vst3Products[] = {
    { "Sibo", VST3_BUNDLE_SIBO, "Sibo", "1.6.2", 0x10602, "Fx|Dynamics", make<SiboAudioProcessor>,
      { { "inputgain", 0.7f }, { "threshold", 0.3f }, { "depth", 0.8f }, { "mode", 1.0f } }, 380, 420 },
    { "Ceilor", VST3_BUNDLE_CEILOR, "CeLr", "5.7.2", 0x50702, "Fx|Dynamics", make<CeilorAudioProcessor>,
      { { "inputgain", 0.7f }, { "threshold", 0.2f } }, 0, 0 },
    { "Thumpa", VST3_BUNDLE_THUMPA, "ThmP", "3.6.2", 0x30602, "Fx|Dynamics|Generator", make<ThumpaAudioProcessor>,
      { { "threshold", 1.0f }, { "lowpasshz", 0.5f } }, 0, 0 },
    { "Zingo!", VST3_BUNDLE_ZINGO, "ZngO", "3.6.2", 0x30602, "Fx|Dynamics", make<ZingoAudioProcessor>,
      { { "threshold", 0.7f } }, 0, 0 },
};

class Vst3Host : public ::testing::TestWithParam<Vst3Product>
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;

    void SetUp() override
    {
        plugin = load();
        ASSERT_NE (plugin, nullptr);
    }

    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto instance = PluginLoader::load (format, GetParam().bundle, sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    static void prepare (juce::AudioProcessor& processor, bool doublePrecision)
    {
        processor.setProcessingPrecision (doublePrecision ? juce::AudioProcessor::doublePrecision
                                                          : juce::AudioProcessor::singlePrecision);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    /** The hosted plug-in lists the product's parameters in the same order. */
    static int indexOf (const juce::AudioProcessor& processor, const juce::String& parameterId)
    {
        return HostDriver::parameter (processor, parameterId).getParameterIndex();
    }

    juce::VST3PluginFormat format;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_P (Vst3Host, DescribesItselfAsTheProduct)
{
    const auto& product = GetParam();
    const auto descriptions = PluginLoader::describe (format, product.bundle);
    ASSERT_EQ (descriptions.size(), 1);

    const auto& d = *descriptions[0];
    EXPECT_EQ (d.name, product.name);
    EXPECT_EQ (d.manufacturerName, "Velmora");
    EXPECT_EQ (d.version, product.version);

    // The information box shows the version the build gave the plug-in.
    EXPECT_EQ (product.create()->productVersion, d.version);
    EXPECT_EQ (d.category, product.category);
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (d.numInputChannels, 2);
    EXPECT_EQ (d.numOutputChannels, 2);
}

TEST_P (Vst3Host, ParametersInOrderThenTheHostBypass)
{
    const auto local = GetParam().create();
    const auto& own = local->getParameters();
    const auto& hosted = plugin->getParameters();
    ASSERT_EQ (hosted.size(), own.size() + 1);

    for (int i = 0; i < own.size(); ++i)
    {
        EXPECT_EQ (hosted[i]->getName (100), own[i]->getName (100)) << i;
        EXPECT_EQ (hosted[i]->isAutomatable(), own[i]->isAutomatable()) << i;
    }

    EXPECT_FALSE (hosted[indexOf (*local, "hostmeter")]->isAutomatable());
    EXPECT_EQ (hosted[own.size()]->getName (100), "Bypass");
    EXPECT_EQ (plugin->getBypassParameter(), hosted[own.size()]);
}

TEST_P (Vst3Host, AtItsDefaultsAudioPassesBitForBit)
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
static void compareWithInProcess (const Vst3Product& product, juce::AudioPluginInstance& plugin,
                                  int blockSize, double sampleRate)
{
    auto local = product.create();
    local->stopTimer();
    ASSERT_TRUE (HostDriver::prepare (*local, 2, std::is_same_v<Sample, double>, sampleRate, blockSize));

    // Same normalised values on both sides, as a host's automation sends them.
    for (auto [id, normalised] : product.activeSettings)
    {
        auto& own = HostDriver::parameter (*local, id);
        plugin.getParameters()[own.getParameterIndex()]->setValueNotifyingHost (normalised);
        own.setValueNotifyingHost (normalised);
    }

    for (int block = 0; block < 6; ++block)
    {
        auto hosted = makeSine<Sample> (2, blockSize, 0.6, 7000.0, sampleRate, block * blockSize);
        auto inProcess = hosted;

        HostDriver::process (plugin, hosted);
        HostDriver::process (*local, inProcess);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (hosted.getSample (ch, i), inProcess.getSample (ch, i))
                    << "block " << block << " channel " << ch << " sample " << i;
    }

    EXPECT_NE (local->gainHistory.current(), 1.0) << "the settings leave the law idle";
}

TEST_P (Vst3Host, ProcessesExactlyAsInProcessInBothPrecisions)
{
    prepare (*plugin, false);
    compareWithInProcess<float> (GetParam(), *plugin, blockSize, sampleRate);
    plugin->releaseResources();

    plugin = load();
    ASSERT_NE (plugin, nullptr);
    prepare (*plugin, true);
    compareWithInProcess<double> (GetParam(), *plugin, blockSize, sampleRate);
}

TEST_P (Vst3Host, StateRoundTripsThroughTheHostInterface)
{
    auto& parameters = plugin->getParameters();
    const float values[] = { 0.25f, 0.75f, 0.4f, 0.9f, 0.1f, 0.6f };

    // What the plug-in makes of each value: it keeps parameters on their grids.
    const auto reference = GetParam().create();
    std::vector<float> expected;

    for (int i = 0; i < (int) std::size (values); ++i)
    {
        parameters[i]->setValueNotifyingHost (values[i]);
        reference->getParameters()[i]->setValueNotifyingHost (values[i]);
        expected.push_back (reference->getParameters()[i]->getValue());
    }

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    auto second = load();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (state.getData(), (int) state.getSize());

    for (int i = 0; i < (int) expected.size(); ++i)
        EXPECT_NEAR (second->getParameters()[i]->getValue(), expected[(size_t) i], 1.0e-6f) << i;
}

TEST_P (Vst3Host, SavedStateCarriesTheParameterTreeInsideTheBankLayout)
{
    const auto& product = GetParam();
    const auto reference = product.create();
    const auto& threshold = HostDriver::parameter (*reference, "threshold");
    plugin->getParameters()[threshold.getParameterIndex()]->setValueNotifyingHost (1.0f);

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
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + found + 16), (juce::uint32) juce::ByteOrder::bigEndianInt (product.code));
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + found + 20), (juce::uint32) product.versionCode);

    const auto chunkSize = (int) juce::ByteOrder::bigEndianInt (bytes + found + 156);
    const auto tree = juce::ValueTree::readFromData (bytes + found + 160, (size_t) chunkSize);
    ASSERT_TRUE (tree.isValid());
    EXPECT_EQ (tree.getType().toString(), product.name);
    EXPECT_EQ ((float) tree.getChildWithProperty ("id", "threshold").getProperty ("value"),
               threshold.convertFrom0to1 (1.0f));
}

TEST_P (Vst3Host, EditorOpensAndClosesTwice)
{
    ASSERT_TRUE (plugin->hasEditor());

    for (int round = 0; round < 2; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr) << "round " << round;

        if (GetParam().editorWidth > 0)
        {
            EXPECT_EQ (editor->getWidth(), GetParam().editorWidth);
            EXPECT_EQ (editor->getHeight(), GetParam().editorHeight);
        }

        // Let the meters' and buttons' timers run while the window is open.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    }

    EXPECT_EQ (plugin->getActiveEditor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P (Products, Vst3Host, ::testing::ValuesIn (vst3Products),
                          [] (const auto& testInfo)
                          {
                              return juce::String (testInfo.param.name).retainCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                                                      "abcdefghijklmnopqrstuvwxyz").toStdString();
                          });

} // namespace velmora::test
