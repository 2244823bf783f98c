#include "SiboTestFixture.h"

#include "frame/UnityCentredSkew.h"
#include "support/ParameterSurface.h"

namespace velmora::test
{

TEST (SiboParameters, AreDeclaredInOrderWithTheirRangesAndDefaults)
{
    SiboAudioProcessor processor;

    const auto gainSkew = skewForUnityCentre (-12.0f, 12.0f);
    expectParameterSurface (processor, {
        { "inputgain",  "Input Gain",    "db", 0.2511886f, 3.9810717f, 0.001f,  gainSkew, 1.0f,       true },
        { "outputgain", "Output Gain",   "db", 0.2511886f, 3.9810717f, 0.001f,  gainSkew, 1.0f,       true },
        { "threshold",  "Threshold",     "db", 0.005f,     0.25f,      0.0001f, 0.5f,     0.0630957f, true },
        { "highpasshz", "HighPass Hz",   "Hz", 3.0f,       9.0f,       0.001f,  1.0f,     4.5f,       true },
        { "depth",      "Depth",         "db", 1.0f,       10.0f,      0.01f,   1.0f,     3.0f,       true },
        { "dynamics",   "Dynamics",      "",   0.1778279f, 1.0f,       0.01f,   1.0f,     1.0f,       true },
        { "hostmeter",  "Host Meter",    "",   0.0177828f, 1.0f,       0.001f,  5.919467f, 1.0f,      false },
        { "mode",       "Mode Select",   "",   0.0f,       1.0f,       1.0f,    1.0f,     0.0f,       true },
        { "bypass",     "Plugin Bypass", "",   0.0f,       1.0f,       1.0f,    1.0f,     0.0f,       true },
    });
}

TEST (SiboParameters, PowersOfTenAreTakenInSinglePrecision)
{
    SiboAudioProcessor processor;

    EXPECT_EQ (processor.dynamicsRange.start, std::pow (10.0f, -0.75f));
    EXPECT_EQ (HostDriver::parameter (processor, "inputgain").getNormalisableRange().end, std::pow (10.0f, 0.6f));
    EXPECT_EQ (HostDriver::getParameter (processor, "threshold"), std::pow (10.0f, -1.2f));
}

TEST (SiboParameters, IdentityAnswers)
{
    SiboAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Sibo");
    EXPECT_EQ (processor.getNumPrograms(), 0);
    EXPECT_EQ (processor.getProgramName (5), "Default");
    EXPECT_EQ (processor.valueTreeState.state.getType().toString(), "Sibo");
    EXPECT_TRUE (processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
}

//==============================================================================
// A host that touches a parameter sets it through its normalised value; the
// unity default must survive that exactly, or the plug-in no longer nulls.
TEST (SiboParameters, DefaultsSurviveTheNormalisedRoundTrip)
{
    SiboAudioProcessor processor;

    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        const auto defaultValue = ranged->convertFrom0to1 (ranged->getDefaultValue());

        ranged->setValueNotifyingHost (ranged->getDefaultValue());
        SCOPED_TRACE (ranged->getParameterID());
        EXPECT_EQ (processor.valueTreeState.getRawParameterValue (ranged->getParameterID())->load(), defaultValue);
    }

    EXPECT_EQ (HostDriver::getParameter (processor, "inputgain"), 1.0f);
    EXPECT_EQ (HostDriver::getParameter (processor, "outputgain"), 1.0f);

    // Unity is the top of the "dynamics" lane, though not on its interval grid.
    EXPECT_EQ (HostDriver::parameter (processor, "dynamics").getDefaultValue(), 1.0f);
    EXPECT_EQ (HostDriver::getParameter (processor, "dynamics"), 1.0f);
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
        const auto steps = (stored - range.start) / range.interval;
        EXPECT_NEAR (steps, std::round (steps), 1.0e-2f) << value;
        EXPECT_NEAR (stored, value, range.interval);
    }

    // Unity takes the place of its nearest grid neighbour.
    gain.setValueNotifyingHost (gain.convertTo0to1 (1.0001886f));
    EXPECT_EQ (processor.valueTreeState.getRawParameterValue ("inputgain")->load(), 1.0f);

    // Mid-travel is unity.
    gain.setValueNotifyingHost (0.5f);
    EXPECT_EQ (processor.valueTreeState.getRawParameterValue ("inputgain")->load(), 1.0f);
}

} // namespace velmora::test
