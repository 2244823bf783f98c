/*
 * Checks what a host sees of the Echor processor's parameters: their order, IDs, ranges and
 * defaults, the processor's fixed properties, and the conversion between values and text in both
 * directions. The tables hold values in the parameter's own units, so the loops convert to and
 * from the host's 0 to 1 scale around each call. Texts are tested once through the parameter,
 * where range and interval act on the result, and once on the bare conversion functions, where
 * nothing limits it. Each test builds its own processor, so no state passes between them.
 */
#include "EchorAudioProcessor.h"
#include "EchorTextConversions.h"

#include "support/HostDriver.h"
#include "support/ParameterSurface.h"

#include <gtest/gtest.h>

namespace velmora::test
{

using P = EchorAudioProcessor;

// The rows stand in the order in which the parameters must be registered, so moving a row here
// means a different order for hosts too.
TEST (EchorParameters, ElevenInTheOrderHostsAndSavedStatesSee)
{
    EchorAudioProcessor processor;
    const auto gainStart = 0.25118864f, gainEnd = 3.9810719f;     // 10^-0.6 and 10^0.6 in single precision

    // The gain rows' 0.43169391 is the exponent that puts a gain of 1.0 at the middle of the
    // control: log 0.5 / log (0.74881 / 3.72988), where 0.74881 is the distance from the start to
    // 1.0 and 3.72988 the whole range.
    expectParameterSurface (processor, {
        { "inputgain",        "Input Gain",          "db", gainStart, gainEnd, 0.001f, 0.43169391f, 1.0f,   true },
        { "outputgain",       "Output Gain",         "db", gainStart, gainEnd, 0.001f, 0.43169391f, 1.0f,   true },
        { "wetdrylevelleft",  "Wet/Dry Level Left",  "",   0.0f,  1.0f,    0.001f, 1.0f, 0.5f,   true },
        { "wetdrylevelright", "Wet/Dry Level Right", "",   0.0f,  1.0f,    0.001f, 1.0f, 0.5f,   true },
        { "lowpassleft",      "LowPass Left",        "Hz", 1.0f,  20.0f,   0.1f,   1.0f, 20.0f,  true },
        { "lowpassright",     "LowPass Right",       "Hz", 1.0f,  20.0f,   0.1f,   1.0f, 20.0f,  true },
        { "feedbackleft",     "Feedback Left",       "%",  0.0f,  1.0f,    0.01f,  1.0f, 0.5f,   true },
        { "feedbackright",    "Feedback Right",      "%",  0.0f,  1.0f,    0.01f,  1.0f, 0.5f,   true },
        { "delaytimeleft",    "Left Delay Time",     "ms", 1.0f,  1500.0f, 0.1f,   1.0f, 500.0f, true },
        { "delaytimeright",   "Right Delay Time",    "ms", 1.0f,  1500.0f, 0.1f,   1.0f, 500.0f, true },
        { "bypass",           "Plugin Bypass",       "",   0.0f,  1.0f,    1.0f,   1.0f, 0.0f,   true },
    });
}

TEST (EchorParameters, IdentityTailProgramsAndBusRule)
{
    EchorAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Echor");
    EXPECT_EQ (processor.getProductVersion(), "1.2.2");
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 7.5);     // the echoes at the defaults (EchorTailTests)
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    // The rate already reads 44100 here, although nothing has prepared the processor.
    EXPECT_EQ (processor.currentSampleRate.get(), 44100.0);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");

    // Builds a layout with exactly one input and one output bus, so the checks below differ only
    // in the channel sets.
    const auto layout = [] (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add (in);
        l.outputBuses.add (out);
        return l;
    };

    using S = juce::AudioChannelSet;
    EXPECT_TRUE (processor.isBusesLayoutSupported (layout (S::mono(), S::stereo())));
    EXPECT_TRUE (processor.isBusesLayoutSupported (layout (S::stereo(), S::stereo())));
    EXPECT_FALSE (processor.isBusesLayoutSupported (layout (S::mono(), S::mono())));
    EXPECT_FALSE (processor.isBusesLayoutSupported (layout (S::stereo(), S::mono())));
    // LCR has three channels: the input may be mono or stereo but nothing wider, and the output
    // has to be stereo.
    EXPECT_FALSE (processor.isBusesLayoutSupported (layout (S::createLCR(), S::stereo())));
    EXPECT_FALSE (processor.isBusesLayoutSupported (layout (S::stereo(), S::createLCR())));
}

//==============================================================================
/** A value as its parameter shows it, and a typed text as the parameter reads it. */
struct TextRow
{
    const char* id;
    // In the parameter's own units, not normalised.
    float value;
    const char* text;
};

struct ParsedRow
{
    const char* id;
    const char* text;
    float value;        // after the parameter's range and interval
};

TEST (EchorParameterText, ValuesShowAsHostsDisplayThem)
{
    EchorAudioProcessor processor;

    // Wet/dry shows as (value - 0.5) * 200, so 0.123 gives -0.377 * 200 = -75.4 and the centre
    // gives 0.
    const TextRow rows[] = {
        { P::wetDryLeftId,    0.0f,   "-100" },
        { P::wetDryRightId,   0.5f,   "0" },
        { P::wetDryLeftId,    1.0f,   "100" },
        { P::wetDryLeftId,    0.25f,  "-50" },
        { P::wetDryRightId,   0.123f, "-75.4" },
        { P::lowPassLeftId,   20.0f,  "20kHz" },
        { P::lowPassRightId,  1.5f,   "1.5kHz" },
        { P::lowPassLeftId,   12.5f,  "12.5kHz" },
        { P::feedbackLeftId,  0.5f,   "50%" },
        { P::feedbackRightId, 0.33f,  "33%" },
        { P::feedbackLeftId,  0.0f,   "0%" },
        { P::feedbackRightId, 1.0f,   "100%" },
    };

    for (const auto& row : rows)
    {
        // getText expects a normalised value, hence the conversion first; 100 is the maximum text
        // length, far above the longest text here.
        auto& parameter = HostDriver::parameter (processor, row.id);
        EXPECT_EQ (parameter.getText (parameter.convertTo0to1 (row.value), 100), row.text)
            << row.id << " at " << row.value;
    }
}

TEST (EchorParameterText, TypedTextsBecomeValuesWithinTheRange)
{
    EchorAudioProcessor processor;

    // The wet/dry texts go back through text / 200 + 0.5: "-50" gives 0.25, and "150" gives 1.25,
    // which the range cuts to 1.
    const ParsedRow rows[] = {
        { P::wetDryLeftId,    "-100",     0.0f },
        { P::wetDryLeftId,    "0",        0.5f },
        { P::wetDryRightId,   "100",      1.0f },
        { P::wetDryLeftId,    "-50",      0.25f },
        { P::wetDryLeftId,    "150",      1.0f },     // 1.25, limited
        { P::wetDryRightId,   "dry",      0.5f },     // no number: 0
        { P::lowPassLeftId,   "20kHz",    20.0f },
        { P::lowPassLeftId,   "1.5kHz",   1.5f },
        { P::lowPassRightId,  "12.5 kHz", 12.5f },
        { P::lowPassRightId,  "12.5",     12.5f },
        { P::lowPassLeftId,   "0.5",      1.0f },     // limited
        { P::lowPassLeftId,   "kHz",      1.0f },
        { P::feedbackLeftId,  "50%",      0.5f },
        { P::feedbackLeftId,  "75",       0.75f },
        { P::feedbackRightId, "75%",      0.75f },
        { P::feedbackRightId, "none",     0.0f },
    };

    for (const auto& row : rows)
    {
        auto& parameter = HostDriver::parameter (processor, row.id);
        // getValueForText answers on the 0 to 1 scale, so the result is converted back before
        // comparing. That round trip can cost a last digit, which EXPECT_FLOAT_EQ tolerates.
        EXPECT_FLOAT_EQ (parameter.convertFrom0to1 (parameter.getValueForText (row.text)), row.value)
            << row.id << " from \"" << row.text << "\"";
    }
}

TEST (EchorParameterText, ConversionsComputeInSinglePrecisionBeforeTheRange)
{
    // The functions themselves, before the parameter limits their results.
    EXPECT_EQ (echorText::wetDry().fromText ("150"), 1.25f);
    EXPECT_EQ (echorText::wetDry().fromText ("-50"), 0.25f);
    // The same value and text as in the parameter table, but reached without normalising; the
    // length argument of 0 does not shorten the text.
    EXPECT_EQ (echorText::wetDry().toText (0.123f, 0), "-75.4");
    EXPECT_EQ (echorText::wetDry().toText (0.25f, 0), "-50");
    EXPECT_EQ (echorText::kilohertz().fromText ("12.5 kHz"), 12.5f);
    // Stays at 0.5 here, while the parameter raises the same text to its minimum of 1.0.
    EXPECT_EQ (echorText::kilohertz().fromText ("0.5"), 0.5f);
    EXPECT_EQ (echorText::kilohertz().toText (12.5f, 0), "12.5kHz");
    EXPECT_FLOAT_EQ (echorText::percent().fromText ("75%"), 0.75f);
    EXPECT_FLOAT_EQ (echorText::percent().fromText ("75"), 0.75f);
    EXPECT_FLOAT_EQ (echorText::wetDry().fromText ("dry"), 0.5f);
    // A text without a number reads as 0; only the parameter's range turns it into 1.0.
    EXPECT_EQ (echorText::kilohertz().fromText ("kHz"), 0.0f);
    EXPECT_EQ (echorText::percent().toText (0.33f, 0), "33%");
}

} // namespace velmora::test
