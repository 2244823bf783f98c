/*
 * Runs the Mac edition's Linux VST through a JUCE host and checks its identity, its two
 * parameters, its saved state and its program. The state tests follow the settings element from
 * the plug-in's own state into the bank a VST2 host saves, then into a fresh VST2 instance and
 * into the VST3 build. The last test loads the suite's Swayla beside it, since both answer to the
 * same name. The tests share the fixture's hosted instance and its reference processor, whose
 * state is the raw chunk expected inside the bank.
 */
#include "ChunkBank.h"
#include "HostedVst2Test.h"
#include "PluginLoader.h"
#include "Vst2Effect.h"

namespace velmora::test
{

/** The Mac edition's Linux VST and VST3 builds. Its saved state is its own
    XML element, which the frame's state tables do not read: these tests do.
*/
class SwaylaMacVst2 : public HostedVst2Test
{
protected:
    // On the hosted VST2 this yields a whole bank with the chunk inside it; on the reference
    // processor it yields the bare chunk.
    static juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }

    static juce::Array<float> valuesOf (const juce::AudioProcessor& processor)
    {
        juce::Array<float> values;

        // Reads exactly the first two parameters, so the processor must have at least two: JUCE's
        // array returns null beyond its end. Further parameters are left out of the comparison.
        for (int i = 0; i < 2; ++i)
            values.add (processor.getParameters()[i]->getValue());

        return values;
    }

    /** The settings element of a saved state, or null. */
    static std::unique_ptr<juce::XmlElement> settingsIn (const juce::MemoryBlock& chunk)
    {
        // The binary form carries its own text length, so data appended after the element does not
        // disturb the parse.
        return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    }
};

TEST_P (SwaylaMacVst2, IsTheEffectSwaylaOfMakerVelmVersion10000)
{
    const auto record = vst2::recordOf (*hosted);

    EXPECT_EQ (record.uniqueId, 0x5377796c);    // 'Swyl'
    EXPECT_EQ (record.version, 0x10000);        // 1.0.0
    EXPECT_EQ (record.numInputs, 1);
    EXPECT_EQ (record.numOutputs, 2);
    EXPECT_EQ (record.numParams, 2);
    EXPECT_FALSE (record.canDoubleReplacing);
    EXPECT_EQ (hosted->getName(), "Swayla");
    EXPECT_EQ (product.makerCode, "Velm");
    EXPECT_EQ (juce::File (product.vst2File).getFileName(), "SwaylaMac.so");

    prepare (*hosted, false);
    EXPECT_EQ (hosted->getTailLengthSeconds(), 0.0);
}

TEST_P (SwaylaMacVst2, HostListsAndAutomatesTheTwoParametersByIndex)
{
    const auto& parameters = hosted->getParameters();
    ASSERT_EQ (parameters.size(), 2);
    EXPECT_EQ (parameters[0]->getName (100), "Pan Delay");
    EXPECT_EQ (parameters[1]->getName (100), "Pan Depth");
    EXPECT_EQ (parameters[0]->getCurrentValueAsText(), "0.5");
    EXPECT_EQ (parameters[1]->getCurrentValueAsText(), "0");

    // 0.625 is 5/8, which a float holds exactly, so both the value and its text can be compared
    // without a tolerance.
    parameters[1]->setValue (0.625f);
    EXPECT_EQ (parameters[1]->getValue(), 0.625f);
    EXPECT_EQ (parameters[1]->getCurrentValueAsText(), "0.625");
}

TEST_P (SwaylaMacVst2, SavedBankHoldsTheSettingsElement)
{
    spreadParameters();
    const auto bank = ChunkBank::read (stateOf (*hosted));
    ASSERT_TRUE (bank.has_value());

    EXPECT_EQ (bank->fxId, product.vst2UniqueId());
    EXPECT_EQ (bank->fxVersion, 0x10000);
    EXPECT_EQ (bank->chunk, stateOf (*reference));

    const auto settings = settingsIn (bank->chunk);
    ASSERT_NE (settings, nullptr);
    EXPECT_TRUE (settings->hasTagName ("SwaylaSETTINGS"));
    // The division is done in float and then widened, as the parameter value is a float: 2.0 / 3.0
    // in double would differ from about the eighth decimal on.
    EXPECT_EQ (settings->getDoubleAttribute ("panDelay"), (double) (2.0f / 3.0f));
    EXPECT_EQ (settings->getDoubleAttribute ("panDepth"), (double) (1.0f / 3.0f));
}

TEST_P (SwaylaMacVst2, StateRestoresInAFreshInstanceAndInTheVst3Build)
{
    spreadParameters();
    const auto saved = stateOf (*hosted);
    const auto expected = valuesOf (*hosted);

    juce::String error;
    auto fresh = loadVst2 (error);
    ASSERT_NE (fresh, nullptr) << error;
    // Without this difference the restore below would prove nothing: the fresh instance must not
    // already hold the saved values.
    ASSERT_NE (valuesOf (*fresh), expected);
    fresh->setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (valuesOf (*fresh), expected);

    // The VST3 build takes the VST2 bank, as a host that replaces one by the
    // other hands it over, and keeps the same element in its own state.
    juce::VST3PluginFormat vst3Format;
    auto vst3 = PluginLoader::load (vst3Format, product.vst3Bundle, sampleRate, blockSize, error);
    ASSERT_NE (vst3, nullptr) << error;

    const auto hostState = vst3HostStateWithComponent (saved);
    vst3->setStateInformation (hostState.getData(), (int) hostState.getSize());
    EXPECT_EQ (valuesOf (*vst3), expected);

    const auto component = PluginLoader::vst3ComponentState (stateOf (*vst3));
    // The bank sits behind a header whose length is the big-endian number at byte 4, counted from
    // byte 8; a length of 8 would put the bank at byte 16.
    const auto headerSize = (size_t) juce::ByteOrder::bigEndianInt (static_cast<const char*> (component.getData()) + 4);
    const auto bank = ChunkBank::read (component, 8 + headerSize);
    ASSERT_TRUE (bank.has_value());

    // The chunk begins with the element (JUCE's client appends its own data).
    const auto own = stateOf (*reference);
    // Must come before the prefix comparison, which copies that many bytes out of the chunk.
    ASSERT_GE (bank->chunk.getSize(), own.getSize());
    EXPECT_EQ (juce::MemoryBlock (bank->chunk.getData(), own.getSize()), own);
    const auto settings = settingsIn (bank->chunk);
    ASSERT_NE (settings, nullptr);
    EXPECT_EQ (settings->getDoubleAttribute ("panDelay"), (double) expected[0]);
}

TEST_P (SwaylaMacVst2, ItsOneProgramIsUnnamedInTheLinuxVstAndNamedDefaultInTheVst3Build)
{
    EXPECT_EQ (hosted->getNumPrograms(), 1);
    EXPECT_EQ (hosted->getProgramName (0), "");

    juce::String error;
    juce::VST3PluginFormat vst3Format;
    auto vst3 = PluginLoader::load (vst3Format, product.vst3Bundle, sampleRate, blockSize, error);
    ASSERT_NE (vst3, nullptr) << error;

    const auto lists = PluginLoader::vst3ProgramLists (*vst3);
    ASSERT_EQ (lists.size(), 1u);
    EXPECT_EQ (lists[0], juce::StringArray ("Default"));
}

TEST_P (SwaylaMacVst2, LoadsBesideTheSuitesSwaylaWithoutACollision)
{
    const auto swaylas = productsWhere ([] (const auto& p) { return p.name == "Swayla"; });
    ASSERT_EQ (swaylas.size(), 2u);
    EXPECT_NE (swaylas[0].vst2File, swaylas[1].vst2File);
    EXPECT_NE (swaylas[0].vst2UniqueId(), swaylas[1].vst2UniqueId());

    // Both in one host process, each answering as itself.
    for (const auto& other : swaylas)
    {
        // This edition is already loaded as the hosted instance, so just the other product is
        // opened.
        if (other.target == product.target)
            continue;

        juce::String error;
        auto suites = PluginLoader::load (format, other.vst2File, sampleRate, blockSize, error);
        ASSERT_NE (suites, nullptr) << error;
        EXPECT_EQ (suites->getName(), "Swayla");
        EXPECT_EQ (vst2::recordOf (*suites).uniqueId, other.vst2UniqueId());
        // Asked again with both loaded, to show that the second library has not taken over the
        // first one's identity.
        EXPECT_EQ (vst2::recordOf (*hosted).uniqueId, product.vst2UniqueId());
        EXPECT_EQ (suites->getParameters()[0]->getName (100), "Pan");
        EXPECT_EQ (hosted->getParameters()[0]->getName (100), "Pan Delay");
    }
}

// Selected by target, because the name Swayla would match both products.
INSTANTIATE_TEST_SUITE_P (SwaylaMac, SwaylaMacVst2,
                          ::testing::ValuesIn (productsWhere ([] (const auto& p) { return p.target == "swaylamac"; })),
                          ProductTestName());

} // namespace velmora::test
