#include "ArdourRender.h"
#include "HostedVst2Test.h"
#include "PlainVst2Host.h"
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

// A host that sends no speaker arrangement feeds both inputs the record
// announces; at the centre and unity volume each comes back as it went in.
TEST_P (SwaylaVst2, AtItsDefaultsAHostWithoutArrangementGetsBothInputsBack)
{
    PlainVst2Host plain (product.vst2File);
    ASSERT_TRUE (plain.isOpen());
    ASSERT_EQ (plain.getNumInputs(), 2);
    ASSERT_EQ (plain.getNumOutputs(), 2);
    plain.start (sampleRate, blockSize);

    for (int block = 0; block < 4; ++block)
    {
        const auto input = makeNoise<float> (2, blockSize, 0.5f, 40 + block);
        EXPECT_TRUE (buffersEqual (plain.process (input), input)) << "block " << block;
    }
}

/** Swayla's Linux VST in Ardour at its defaults (pan 0, volume 1), fed the
    dummy backend's first two test sines, which differ (1 kHz and a third of
    an octave apart). Ardour sends no speaker arrangement: it gives the
    plug-in the two inputs its effect record announces, on a mono track the
    track's one input on both. Swayla must give back exactly what comes in on
    each side; the float export holds the samples exactly.
*/
TEST (SwaylaInArdour, AStereoTrackKeepsBothChannelsAndAMonoTrackHasItsSignalOnBothSides)
{
    if (! ArdourHost::isInstalled())
        GTEST_SKIP() << "Ardour (Debian package ardour) is not installed";

    const auto& product = builtProduct ("Swayla");
    ArdourHost ardour;
    ASSERT_NE (ardour.scan (ardour.install (product.vst2File)), nullptr) << ardour.lastOutput();

    ArdourRenderCase stereoTrack, monoTrack;
    stereoTrack.input = ArdourTrackInput::twoSignals;
    monoTrack.input = ArdourTrackInput::monoTrack;

    constexpr int numSamples = 48000;
    const auto result = renderInArdour (ardour, product.vst2UniqueId(), "Sine Wave 1K, 1/3 Oct",
                                        { stereoTrack, monoTrack }, numSamples);
    ASSERT_EQ (result.renders.size(), 2u) << ardour.lastOutput();

    const auto& captures = result.captures;
    const auto left = channelOf (captures, 0), right = channelOf (captures, 1);

    // Two different signals at -18 dBFS.
    for (const auto& signal : { left, right })
        ASSERT_NEAR (signal.getMagnitude (0, 0, numSamples), juce::Decibels::decibelsToGain (-18.0f), 1.0e-3f);

    auto difference = left;
    difference.addFrom (0, 0, right, 0, 0, numSamples, -1.0f);
    ASSERT_GT (difference.getMagnitude (0, 0, numSamples), 0.1f);

    const auto& stereo = result.renders[0];
    EXPECT_TRUE (buffersEqual (channelOf (stereo, 0), left));
    EXPECT_TRUE (buffersEqual (channelOf (stereo, 1), right));

    const auto& mono = result.renders[1];
    EXPECT_TRUE (buffersEqual (channelOf (mono, 0), left));
    EXPECT_TRUE (buffersEqual (channelOf (mono, 1), left));
}

INSTANTIATE_TEST_SUITE_P (Swayla, SwaylaVst2,
                          ::testing::ValuesIn (productsWhere ([] (const auto& p) { return p.target == "swayla"; })),
                          ProductTestName());

} // namespace velmora::test
