/*
 * Checks which exact values SiboAudioProcessor's parameters store. A value set on inputgain is
 * snapped to a grid counted from the start of the range, except near 1.0, which is stored exactly.
 */
#include "SiboTestFixture.h"

namespace velmora::test
{

TEST (SiboParameters, PowersOfTenAreTakenInSinglePrecision)
{
    SiboAudioProcessor processor;

    // Compared without tolerance: a power computed in double and then rounded could differ in the
    // last bit.
    EXPECT_EQ (processor.dynamicsRange.start, std::pow (10.0f, -0.75f));
    EXPECT_EQ (HostDriver::parameter (processor, "inputgain").getNormalisableRange().end, std::pow (10.0f, 0.6f));
    EXPECT_EQ (HostDriver::getParameter (processor, "threshold"), std::pow (10.0f, -1.2f));
}

TEST (SiboParameters, GainsAwayFromUnityStayOnTheIntervalGrid)
{
    SiboAudioProcessor processor;
    auto& gain = HostDriver::parameter (processor, "inputgain");
    const auto& range = gain.getNormalisableRange();

    // Half-way between unity and its neighbours, and further out: grid values.
    for (auto value : { 1.2f, 0.5f, 2.0f, 1.0012f })
    {
        gain.setValueNotifyingHost (gain.convertTo0to1 (value));
        const auto stored = processor.valueTreeState.getRawParameterValue ("inputgain")->load();
        // Whole for a grid value. The tolerance allows for float error, which the division by a
        // small interval magnifies.
        const auto steps = (stored - range.start) / range.interval;
        EXPECT_NEAR (steps, std::round (steps), 1.0e-2f) << value;
        EXPECT_NEAR (stored, value, range.interval);
    }

    // Unity takes the place of its nearest grid neighbour.
    gain.setValueNotifyingHost (gain.convertTo0to1 (1.0001886f));
    // Exactly 1.0f comes back although 1.0001886 was asked for, so unity gain leaves the signal
    // unscaled.
    EXPECT_EQ (processor.valueTreeState.getRawParameterValue ("inputgain")->load(), 1.0f);

    // Mid-travel is unity.
    gain.setValueNotifyingHost (0.5f);
    EXPECT_EQ (processor.valueTreeState.getRawParameterValue ("inputgain")->load(), 1.0f);
}

} // namespace velmora::test
