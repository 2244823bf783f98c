#include "PluginLoader.h"
#include "Vst2StateTest.h"

namespace velmora::test
{

using Vst2ToVst3State = Vst2State;

TEST_P (Vst2ToVst3State, StateSavedByTheLinuxVstLoadsIntoTheVst3BuildWithTheSameValues)
{
    spreadParameters();
    const auto saved = stateOf (*hosted);

    juce::VST3PluginFormat vst3Format;
    juce::String error;
    auto vst3 = PluginLoader::load (vst3Format, product.vst3Bundle, sampleRate, blockSize, error);
    ASSERT_NE (vst3, nullptr) << error;

    const auto expected = valuesOf (*hosted, numParameters());
    ASSERT_NE (valuesOf (*vst3, numParameters()), expected);

    // The VST3 build takes the VST2 bank as its component state, as a host
    // that replaces the VST2 build by the VST3 build hands it over.
    const auto hostState = vst3HostStateWithComponent (saved);
    vst3->setStateInformation (hostState.getData(), (int) hostState.getSize());
    EXPECT_EQ (valuesOf (*vst3, numParameters()), expected);

    // And it saves the same state again inside its own VST2-compatible header
    // ("VstW", header size, version, bypass), ready for the next exchange.
    const auto component = PluginLoader::vst3ComponentState (stateOf (*vst3));

    ASSERT_EQ (magicAt (component, 0), "VstW");
    const auto headerSize = (size_t) juce::ByteOrder::bigEndianInt (static_cast<const char*> (component.getData()) + 4);
    EXPECT_EQ (headerSize, 8u);
    const auto bank = ChunkBank::read (component, 8 + headerSize);
    ASSERT_TRUE (bank.has_value());
    EXPECT_EQ (bank->chunkMagic, "CcnK");
    EXPECT_EQ (bank->fxMagic, "FBCh");
    EXPECT_EQ (bank->fxId, product.vst2UniqueId());
    EXPECT_EQ (bank->fxVersion, product.versionCode());

    const auto savedBank = ChunkBank::read (saved);
    ASSERT_TRUE (savedBank.has_value());
    EXPECT_TRUE (treeOf (bank->chunk).isEquivalentTo (treeOf (savedBank->chunk)));
}

INSTANTIATE_TEST_SUITE_P (Products, Vst2ToVst3State,
                          ::testing::ValuesIn (productsWhere ([] (const auto& p) { return p.usesFrame && p.hasVst3(); })),
                          ProductTestName());

} // namespace velmora::test
