/*
 * Checks that a product's built VST3, loaded through JUCE's hosting, behaves as the same product
 * created in-process. The fixture loads a new hosted instance for each test, and the tests create
 * the local processor themselves as the reference. Where settings matter, both sides get the same
 * parameter values, and then their outputs, values or saved bytes are compared. The saved state is
 * also taken apart down to the bank inside it, and the editor and program list are checked against
 * the local processor's.
 */
#include "PluginLoader.h"
#include "support/BuiltProducts.h"
#include "support/HostDriver.h"

#include <gtest/gtest.h>

namespace velmora::test
{

/** A product's VST3 build loaded through JUCE's VST3 hosting, beside its
    processor in-process; the product is the parameter.
*/
class Vst3Host : public ::testing::TestWithParam<BuiltProduct>
{
protected:
    // Loading, preparing and the test blocks share these two values, so both sides run under the
    // same conditions.
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;

    void SetUp() override
    {
        plugin = load();
        // A fatal failure here keeps the test body from running, so the tests can use plugin
        // without checking it.
        ASSERT_NE (plugin, nullptr);
    }

    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto instance = PluginLoader::load (format, product.vst3Bundle, sampleRate, blockSize, error);
        // The ASSERT macros need a void function; this one returns the instance, so callers check
        // it for null themselves.
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    static void prepare (juce::AudioProcessor& processor, bool doublePrecision)
    {
        // The precision is chosen before prepareToPlay, where a processor sets itself up for it.
        // The rate and block size are stored separately because prepareToPlay does not record them
        // for getSampleRate and getBlockSize.
        processor.setProcessingPrecision (doublePrecision ? juce::AudioProcessor::doublePrecision
                                                          : juce::AudioProcessor::singlePrecision);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    /** Every parameter at a different normalised value on both sides, falling
        from near 1 for the first to near 0 for the last (the suite's products
        list their own bypass switch last, so it stays off).
    */
    static void spreadParameters (juce::AudioProcessor& hosted, juce::AudioProcessor& local)
    {
        const auto& own = local.getParameters();

        // Runs over the local parameters only, so whatever the hosting adds after them, such as
        // its own bypass, is left alone.
        for (int i = 0; i < own.size(); ++i)
        {
            // With four parameters the values are 0.8, 0.6, 0.4 and 0.2; dividing by the count
            // plus one keeps them off 0 and 1.
            const auto value = (float) (own.size() - i) / (float) (own.size() + 1);
            hosted.getParameters()[i]->setValueNotifyingHost (value);
            own[i]->setValueNotifyingHost (value);
        }
    }

    const BuiltProduct& product = GetParam();
    // Declared before plugin, so the instance is destroyed before the format.
    juce::VST3PluginFormat format;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_P (Vst3Host, DescribesItselfAsTheProduct)
{
    const auto descriptions = PluginLoader::describe (format, product.vst3Bundle);
    // Fatal, since the first description is used below.
    ASSERT_EQ (descriptions.size(), 1);

    const auto local = product.create();
    const auto& d = *descriptions[0];
    EXPECT_EQ (d.name, product.name);
    EXPECT_EQ (d.manufacturerName, product.maker);
    EXPECT_EQ (d.version, product.version);
    EXPECT_EQ (d.category, product.vst3Categories);
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (d.numInputChannels, local->getTotalNumInputChannels());
    EXPECT_EQ (d.numOutputChannels, local->getTotalNumOutputChannels());
}

TEST_P (Vst3Host, ParametersInOrderThenTheHostBypass)
{
    const auto local = product.create();
    const auto& own = local->getParameters();
    const auto& hosted = plugin->getParameters();

    // JUCE's client adds a program parameter for a product with programs to choose.
    const auto programParameters = local->getNumPrograms() > 1 ? 1 : 0;
    // A product with 5 parameters and one program shows 6 in the host; with 3 programs it shows 7.
    // The bypass comes right after the product's own, so a program parameter can only follow it.
    ASSERT_EQ (hosted.size(), own.size() + 1 + programParameters);

    for (int i = 0; i < own.size(); ++i)
    {
        EXPECT_EQ (hosted[i]->getName (100), own[i]->getName (100)) << i;
        EXPECT_EQ (hosted[i]->isAutomatable(), own[i]->isAutomatable()) << i;
        EXPECT_EQ (hosted[i]->getCurrentValueAsText(), own[i]->getCurrentValueAsText()) << i;
    }

    EXPECT_EQ (hosted[own.size()]->getName (100), "Bypass");
    // Compares pointers: the bypass the hosting reports must be that very parameter, not just one
    // of the same name.
    EXPECT_EQ (plugin->getBypassParameter(), hosted[own.size()]);
}

/** Runs the same blocks through the hosted plug-in and an in-process
    processor and compares the outputs sample by sample.
*/
template <typename Sample>
static void expectSameOutput (juce::AudioProcessor& hosted, juce::AudioProcessor& local, int blockSize, double sampleRate)
{
    const auto numChannels = local.getTotalNumOutputChannels();

    for (int block = 0; block < 6; ++block)
    {
        // The last argument counts the samples before this block (512 for block 2), so the tone
        // runs on across the blocks.
        auto fromHost = makeSine<Sample> (numChannels, blockSize, 0.6, 7000.0, sampleRate, block * blockSize);
        auto inProcess = fromHost;

        // Processing works in place, so each side has its own copy of the input. Both processors
        // carry their state from block to block, which lets a difference that builds up slowly
        // show in a later one.
        HostDriver::process (hosted, fromHost);
        HostDriver::process (local, inProcess);

        // Ends only this function at the first differing block; the remaining precisions and
        // settings still run.
        ASSERT_TRUE (buffersEqual (fromHost, inProcess)) << "block " << block;
    }
}

TEST_P (Vst3Host, ProcessesExactlyAsInProcessInEveryPrecisionItOffers)
{
    const auto precisions = HostDriver::precisionsOf (*product.create());
    EXPECT_EQ (plugin->supportsDoublePrecisionProcessing(), precisions.size() == 2);

    for (auto spread : { false, true })
    {
        for (auto doublePrecision : precisions)
        {
            SCOPED_TRACE (juce::String (doublePrecision ? "double" : "float") + (spread ? ", spread settings" : ", defaults"));

            // A new pair for each combination: no settings, precision or audio history carries
            // over from the one before.
            plugin = load();
            ASSERT_NE (plugin, nullptr);
            auto local = product.create();

            // Set before either side is prepared, so no parameter moves between the blocks.
            if (spread)
                spreadParameters (*plugin, *local);

            prepare (*plugin, doublePrecision);
            prepare (*local, doublePrecision);

            if (doublePrecision)
                expectSameOutput<double> (*plugin, *local, blockSize, sampleRate);
            else
                expectSameOutput<float> (*plugin, *local, blockSize, sampleRate);
        }
    }
}

TEST_P (Vst3Host, StateRoundTripsThroughTheHostInterface)
{
    auto reference = product.create();
    spreadParameters (*plugin, *reference);

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    // A second instance at its defaults: the values it ends up with can only come from the state.
    auto second = load();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (state.getData(), (int) state.getSize());

    const auto& own = reference->getParameters();

    // Compared with the in-process reference rather than the saving instance, so a value that went
    // wrong on its way into the plug-in shows as well. The tolerance leaves room for float
    // rounding in the conversions.
    for (int i = 0; i < own.size(); ++i)
        EXPECT_NEAR (second->getParameters()[i]->getValue(), own[i]->getValue(), 1.0e-6f) << own[i]->getName (100);
}

TEST_P (Vst3Host, SavedStateCarriesTheProductsOwnStateInsideTheBankLayout)
{
    auto reference = product.create();
    spreadParameters (*plugin, *reference);

    juce::MemoryBlock hostState;
    plugin->getStateInformation (hostState);
    const auto state = PluginLoader::vst3ComponentState (hostState);
    // The bank's header alone takes 160 bytes, so a smaller state cannot hold a chunk.
    ASSERT_GT (state.getSize(), 160u);

    // After the client's own header sits the 'CcnK' bank with our chunk at offset 160.
    const auto* bytes = static_cast<const char*> (state.getData());
    int found = -1;

    // Searched byte by byte, so the test does not depend on how long the client's header is. The
    // first match counts, and the bound keeps the four-byte comparison inside the state.
    for (int i = 0; i + 4 <= (int) state.getSize(); ++i)
        if (std::memcmp (bytes + i, "CcnK", 4) == 0) { found = i; break; }

    ASSERT_GE (found, 0) << "no bank in the saved state";
    // FBCh marks a bank whose content is one opaque chunk. The numbers after it are big-endian:
    // the unique id at 16, the version at 20 and the chunk's size at 156.
    EXPECT_EQ (std::memcmp (bytes + found + 8, "FBCh", 4), 0);
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + found + 16), (juce::uint32) product.vst2UniqueId());
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + found + 20), (juce::uint32) product.versionCode());

    // The chunk begins with what the processor itself saves (JUCE's client
    // appends its own private data, the host bypass among it).
    const auto chunkSize = (size_t) juce::ByteOrder::bigEndianInt (bytes + found + 156);
    // With the size below, this bounds the final comparison: the processor's own state fits in the
    // chunk, and the chunk fits in the saved state.
    ASSERT_LE ((size_t) found + 160 + chunkSize, state.getSize());

    juce::MemoryBlock own;
    reference->getStateInformation (own);
    ASSERT_GE (chunkSize, own.getSize());
    EXPECT_EQ (juce::MemoryBlock (bytes + found + 160, own.getSize()), own);
}

TEST_P (Vst3Host, EditorOpensAtTheProductsSizeAndClosesTwice)
{
    ASSERT_TRUE (plugin->hasEditor());

    auto local = product.create();
    // Declared after its processor, so the editor is destroyed first, as JUCE requires. It stays
    // open as the reference for both rounds.
    const std::unique_ptr<juce::AudioProcessorEditor> localEditor (local->createEditorIfNeeded());
    ASSERT_NE (localEditor, nullptr);

    for (int round = 0; round < 2; ++round)
    {
        // Owned by the round: createEditorIfNeeded returns an editor that is still open, so the
        // first has to be gone before the second call can make a new one.
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr) << "round " << round;
        EXPECT_EQ (editor->getWidth(), localEditor->getWidth());
        EXPECT_EQ (editor->getHeight(), localEditor->getHeight());

        // Let the editor's timers run while the window is open.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    }

    // Deleting an editor must also clear the processor's pointer to it.
    EXPECT_EQ (plugin->getActiveEditor(), nullptr);
}

TEST_P (Vst3Host, EveryProgramInItsProgramListHasAName)
{
    // Steinberg's validator requires a name for every program it finds.
    const auto lists = PluginLoader::vst3ProgramLists (*plugin);
    const auto local = product.create();

    // One list holding each of the product's programs, when it has any.
    ASSERT_EQ (lists.size(), local->getNumPrograms() > 0 ? 1 : 0);

    for (const auto& names : lists)
    {
        // The plug-in's own program count must agree with the processor's, or the names below
        // would cover the wrong set.
        ASSERT_EQ (names.size(), local->getNumPrograms());

        for (const auto& name : names)
            EXPECT_TRUE (name.isNotEmpty()) << names.joinIntoString ("|");
    }
}

INSTANTIATE_TEST_SUITE_P (Products, Vst3Host, ::testing::ValuesIn (vst3Products()), ProductTestName());

} // namespace velmora::test
