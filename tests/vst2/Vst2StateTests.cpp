/*
 * Checks saved state between the hosted plug-in and the in-process reference: a host's save must
 * hold the processor's tree, and a fresh instance must take its values from either a hosted save
 * or the processor's bare state.
 */
#include "Vst2StateTest.h"

namespace velmora::test
{

TEST_P (Vst2State, SavedBankHoldsTheProcessorsOwnStateUnderTheProductsIdAndVersion)
{
    spreadParameters();
    const auto bank = savedBank();

    EXPECT_EQ (bank.chunkMagic, "CcnK");
    EXPECT_EQ (bank.fxMagic, "FBCh");
    EXPECT_EQ (bank.fxId, product.vst2UniqueId());
    EXPECT_EQ (bank.fxVersion, product.versionCode());

    // The chunk is what the processor's own getStateInformation writes.
    const auto fromProcessor = treeOf (stateOf (*reference));
    // Two invalid trees count as equivalent, so without this check two unreadable states would
    // pass the comparison below.
    ASSERT_TRUE (fromProcessor.isValid());
    EXPECT_TRUE (treeOf (bank.chunk).isEquivalentTo (fromProcessor)) << treeOf (bank.chunk).toXmlString();
}

TEST_P (Vst2State, RestoredInAFreshInstanceEveryParameterTakesItsSavedValue)
{
    spreadParameters();
    const auto saved = stateOf (*hosted);

    auto fresh = freshVst2();
    ASSERT_NE (fresh, nullptr);

    const auto expected = valuesOf (*hosted, numParameters());
    // If the fresh instance already held these values, a restore that did nothing would pass.
    ASSERT_NE (valuesOf (*fresh, numParameters()), expected);

    fresh->setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (valuesOf (*fresh, numParameters()), expected);
}

TEST_P (Vst2State, ProcessorsOwnStateLoadsIntoThePlugIn)
{
    spreadParameters();
    // This is the processor's bare state, without the bank header that a save through the host
    // carries.
    const auto own = stateOf (*reference);

    auto fresh = freshVst2();
    ASSERT_NE (fresh, nullptr);

    // What a host that keeps the plug-in's chunk hands back on loading.
    ASSERT_TRUE (juce::VSTPluginFormat::setChunkData (fresh.get(), own.getData(), (int) own.getSize(), false));
    EXPECT_EQ (valuesOf (*fresh, numParameters()), valuesOf (*reference, numParameters()));
}

INSTANTIATE_TEST_SUITE_P (Products, Vst2State, ::testing::ValuesIn (framedProducts()), ProductTestName());

} // namespace velmora::test
