/*
 * Checks a built VST2 effect as a host meets it: its identity record, the text shown for its
 * parameters and the tail it reports. The parameter tests look up position and range in the
 * reference processor, pass the normalised value to setBoth, then read the answer from the hosted
 * effect.
 */
#include "HostedVst2Test.h"
#include "Vst2Effect.h"

#include "support/HostDriver.h"

namespace velmora::test
{

using EchorVst2 = HostedVst2Test;

// The literal values a host stores for an Echor project.
TEST_P (EchorVst2, IsTheEffectEchorOfVelmoraVersion10202)
{
    const auto record = vst2::recordOf (*hosted);

    EXPECT_EQ (record.uniqueId, 0x45637231);    // 'Ecr1'
    // One byte per part of the version: 1 << 16 | 2 << 8 | 2.
    EXPECT_EQ (record.version, 0x10202);        // 1.2.2
    EXPECT_EQ (vst2::categoryOf (*hosted), 1);  // effect
    EXPECT_EQ (hosted->getName(), "Echor");
}

TEST_P (EchorVst2, HostDisplaysTheParametersOwnTexts)
{
    // Values are in the parameter's own units. The wet/dry text is value x 200 - 100, so 0.25
    // reads "-50".
    const struct { const char* id; float value; const char* text; } rows[] = {
        { "wetdrylevelleft",  0.0f,  "-100" },
        { "wetdrylevelright", 0.25f, "-50" },
        { "wetdrylevelleft",  1.0f,  "100" },
        { "lowpassleft",      20.0f, "20kHz" },
        { "lowpassright",     1.5f,  "1.5kHz" },
        { "feedbackleft",     0.5f,  "50%" },
        { "feedbackright",    0.33f, "33%" },
    };

    for (const auto& row : rows)
    {
        auto& local = HostDriver::parameter (*reference, row.id);
        // The hosted list is read at this same index, so both lists must keep the same order.
        const auto index = reference->getParameters().indexOf (&local);
        setBoth (index, local.convertTo0to1 (row.value));

        // effGetParamDisplay: what a VST2 host shows beside the parameter.
        EXPECT_EQ (hosted->getParameters()[index]->getCurrentValueAsText(), row.text) << row.id << " at " << row.value;
    }
}

TEST_P (EchorVst2, TailQueryAnswersTheEchoesOfTheCurrentSettings)
{
    constexpr int getTailSize = 52;     // the number VST2 hosts send
    prepare (*hosted, false);

    const auto set = [this] (const char* id, float value)
    {
        auto& local = HostDriver::parameter (*reference, id);
        setBoth (reference->getParameters().indexOf (&local), local.convertTo0to1 (value));
    };

    // At 48 kHz; a loop that never decays answers the largest 32-bit count,
    // which hosts read as an infinite tail.
    const struct { const char* what; const char* id; float value; juce::int64 samples; double seconds; } rows[] = {
        { "defaults",             nullptr,          0.0f,    360000,     7.5 },
        { "right at 1500 ms",     "delaytimeright", 1500.0f, 1080000,    22.5 },
        { "left feedback 1",      "feedbackleft",   1.0f,    2147483647, std::numeric_limits<double>::infinity() },
        { "both at feedback 1",   "feedbackright",  1.0f,    2147483647, std::numeric_limits<double>::infinity() },
        { "left back at 0.5",     "feedbackleft",   0.5f,    2147483647, std::numeric_limits<double>::infinity() },
        { "right back at 0.5",    "feedbackright",  0.5f,    1080000,    22.5 },
    };

    // The rows share one effect and build on each other, so their order matters. With the left
    // back at 0.5 the right side still loops for ever, and the last row keeps the 1500 ms set
    // earlier: 22.5 s x 48000 = 1080000 samples, not the default 360000.
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);

        if (row.id != nullptr)
            set (row.id, row.value);

        EXPECT_EQ (vst2::dispatchOpcode (*hosted, getTailSize), row.samples);
        EXPECT_EQ (hosted->getTailLengthSeconds(), row.seconds);
    }
}

// The TEST_P bodies above run only through this instantiation, here for one product.
INSTANTIATE_TEST_SUITE_P (Echor, EchorVst2, ::testing::Values (builtProduct ("Echor")), ProductTestName());

} // namespace velmora::test
