#include "HostedVst2Test.h"
#include "Vst2Effect.h"

namespace velmora::test
{

using SwaylaVst2 = HostedVst2Test;

// The generic suites derive the expected codes from the build's identity;
// here they are the literal values a Swayla project saved by a host carries.
TEST_P (SwaylaVst2, IsTheEffectSwaylaOfVelmoraVersion10502)
{
    const auto record = vst2::recordOf (*hosted);

    EXPECT_EQ (record.uniqueId, 0x5377596c);    // 'SwYl'
    EXPECT_EQ (record.version, 0x10502);        // 1.5.2
    EXPECT_EQ (record.numInputs, 2);            // mono or stereo in
    EXPECT_EQ (record.numOutputs, 2);
    EXPECT_TRUE (record.canDoubleReplacing);
    EXPECT_EQ (vst2::vendorVersionOf (*hosted), 0x10502);
    EXPECT_EQ (hosted->getName(), "Swayla");
    EXPECT_EQ (juce::File (product.vst2File).getFileName(), "Swayla.so");

    prepare (*hosted, false);
    EXPECT_DOUBLE_EQ (hosted->getTailLengthSeconds(), 0.01);
}

TEST_P (SwaylaVst2, HostListsPanThenSlider)
{
    const auto& parameters = hosted->getParameters();
    ASSERT_EQ (parameters.size(), 2);
    EXPECT_EQ (parameters[0]->getName (100), "Pan");
    EXPECT_EQ (parameters[0]->getCurrentValueAsText(), "0.000");
    EXPECT_EQ (parameters[1]->getName (100), "Slider");
    EXPECT_EQ (parameters[1]->getCurrentValueAsText(), "1.000");
}

INSTANTIATE_TEST_SUITE_P (Swayla, SwaylaVst2,
                          ::testing::ValuesIn (productsWhere ([] (const auto& p) { return p.target == "swayla"; })),
                          ProductTestName());

} // namespace velmora::test
