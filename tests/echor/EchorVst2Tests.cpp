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
    EXPECT_EQ (record.version, 0x10202);        // 1.2.2
    EXPECT_EQ (vst2::categoryOf (*hosted), 1);  // effect
    EXPECT_EQ (hosted->getName(), "Echor");
}

TEST_P (EchorVst2, HostDisplaysTheParametersOwnTexts)
{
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
        const auto index = reference->getParameters().indexOf (&local);
        setBoth (index, local.convertTo0to1 (row.value));

        // effGetParamDisplay: what a VST2 host shows beside the parameter.
        EXPECT_EQ (hosted->getParameters()[index]->getCurrentValueAsText(), row.text) << row.id << " at " << row.value;
    }
}

INSTANTIATE_TEST_SUITE_P (Echor, EchorVst2, ::testing::Values (builtProduct ("Echor")), ProductTestName());

} // namespace velmora::test
