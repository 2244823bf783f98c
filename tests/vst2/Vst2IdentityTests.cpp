#include "HostedVst2Test.h"
#include "PluginLoader.h"
#include "Vst2Effect.h"
#include "support/HostDriver.h"

namespace velmora::test
{

using Vst2Identity = HostedVst2Test;

TEST_P (Vst2Identity, HostListsTheProductsNameMakerIdVersionAndChannels)
{
    const auto descriptions = PluginLoader::describe (format, product.vst2File);
    ASSERT_EQ (descriptions.size(), 1);

    const auto& d = *descriptions[0];
    EXPECT_EQ (d.pluginFormatName, "VST");
    // JUCE's VST2 hosting lists a plug-in under its file's name; the name the
    // plug-in gives itself is the one hosts show.
    EXPECT_EQ (d.name, juce::File (product.vst2File).getFileNameWithoutExtension());
    EXPECT_EQ (d.descriptiveName, product.name);
    EXPECT_EQ (hosted->getName(), product.name);
    EXPECT_EQ (d.manufacturerName, product.maker);
    EXPECT_EQ (d.uniqueId, product.vst2UniqueId());
    EXPECT_EQ (d.version, product.version + ".0");
    EXPECT_EQ (d.category, "Effect");
    EXPECT_FALSE (d.isInstrument);
    // The layout a VST2 instance starts in: the channels its record announces.
    EXPECT_EQ (d.numInputChannels, maxChannelsOfMainBus (*reference, true));
    EXPECT_EQ (d.numOutputChannels, maxChannelsOfMainBus (*reference, false));
}

TEST_P (Vst2Identity, EffectRecordCarriesTheCodeTheVersionCodeAndDoublePrecision)
{
    const auto record = vst2::recordOf (*hosted);

    EXPECT_EQ (record.magic, vst2::effectMagic);
    EXPECT_EQ (record.uniqueId, product.vst2UniqueId());
    EXPECT_EQ (record.version, product.versionCode());
    // A VST2 host cannot ask for a layout: it is told the most channels each
    // main bus takes (two inputs for a product that takes mono or stereo).
    EXPECT_EQ (record.numInputs, maxChannelsOfMainBus (*reference, true));
    EXPECT_EQ (record.numOutputs, maxChannelsOfMainBus (*reference, false));
    EXPECT_EQ (record.numParams, reference->getParameters().size());
    EXPECT_TRUE (record.canReplacing);
    EXPECT_EQ (record.canDoubleReplacing, reference->supportsDoublePrecisionProcessing());
    EXPECT_TRUE (record.hasDoubleProcessFunction);
    EXPECT_TRUE (record.programChunks);
    EXPECT_FALSE (record.isSynth);

    EXPECT_EQ (vst2::categoryOf (*hosted), vst2::effectCategory);
    EXPECT_EQ (vst2::vendorVersionOf (*hosted), product.versionCode());
}

TEST_P (Vst2Identity, HostBypassIsOfferedWithoutAParameter)
{
    EXPECT_EQ (vst2::canDo (*hosted, "bypass"), 1);

    // JUCE's hosting offers its own bypass control when the plug-in can
    // bypass; the plug-in itself adds nothing to its parameter list.
    auto* hostBypass = hosted->getBypassParameter();
    ASSERT_NE (hostBypass, nullptr);
    EXPECT_FALSE (hosted->getParameters().contains (hostBypass));
    EXPECT_EQ (hosted->getParameters().size(), reference->getParameters().size());
    EXPECT_EQ (reference->getBypassParameter(), nullptr);
}

INSTANTIATE_TEST_SUITE_P (Products, Vst2Identity, ::testing::ValuesIn (builtProducts()), ProductTestName());

} // namespace velmora::test
