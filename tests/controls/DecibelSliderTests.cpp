/*
 * Checks how sliders whose values are linear gains show and read decibels, and how knobs carry
 * their title. The text tests call the conversions directly on sliders that have no parameter
 * behind them. The parameter tests bind a slider to a processor's state through an attachment; the
 * fader's test then types into the value box, so a text passes through parsing, the parameter's
 * range and formatting before it is read back. The remaining tests look at fixed settings and at
 * where the title sits before and after a knob gets a parent.
 */
#include "controls/DecibelText.h"
#include "controls/RotarySlider.h"
#include "controls/SharedSliderLookAndFeel.h"
#include "controls/dbLinearSlider.h"
#include "controls/dbRotarySlider.h"

#include "SiboAudioProcessor.h"
#include "support/ValueBox.h"

#include <gtest/gtest.h>

using namespace velmora;
using velmora::test::valueBoxOf;

namespace
{
    struct TextCase
    {
        double gain;
        const char* fader;
        const char* knob;
    };

    // The text is 20 * log10 (gain): 0.5 gives -6.0206, shown as -6.0 or -6.02. Zero, negative
    // gains and 1.0e-6 (-120 dB) read -INF. 1.001e-5 is -99.991 dB, just above the -100 dB floor,
    // so one decimal rounds it to -100.0 without turning it into -INF. The sign is that of the
    // value before rounding, so 0.99999 keeps its minus.
    const TextCase textCases[] {
        { 1.0,                      "+0.0 dB",   "+0.00 dB" },
        { std::pow (10.0, 0.6),     "+12.0 dB",  "+12.00 dB" },
        { 0.5,                      "-6.0 dB",   "-6.02 dB" },
        { std::pow (10.0, -0.6),    "-12.0 dB",  "-12.00 dB" },
        { 0.0,                      "-INF dB",   "-INF dB" },
        { -0.5,                     "-INF dB",   "-INF dB" },
        { 1.0e-6,                   "-INF dB",   "-INF dB" },
        { 1.001e-5,                 "-100.0 dB", "-99.99 dB" },
        { 1.0001,                   "+0.0 dB",   "+0.00 dB" },
        { 0.99999,                  "-0.0 dB",   "-0.00 dB" },
    };

    class DecibelSliderTest : public ::testing::Test
    {
    protected:
        // Held by the fixture, so the shared look and feel outlives the sliders that a test body
        // creates.
        juce::SharedResourcePointer<SharedSliderLookAndFeel> sharedLook;
    };
}

//==============================================================================
TEST (DecibelTextTest, FaderShowsOneDecimalAndKnobTwo)
{
    dbLinearSlider fader ("tip");
    dbRotarySlider knob ("Threshold", "tip");

    for (const auto& c : textCases)
    {
        EXPECT_EQ (fader.getTextFromValue (c.gain), c.fader) << "gain " << c.gain;
        EXPECT_EQ (knob.getTextFromValue (c.gain), c.knob) << "gain " << c.gain;
    }
}

TEST (DecibelTextTest, TypedDecibelsBecomeGains)
{
    struct Case { const char* text; double gain; };

    // A number converts as 10^(dB / 20) with or without sign, unit or leading spaces. From -100
    // down the gain is exactly 0, while -99.9 still gives 10^-4.995. Text without a number counts
    // as 0 dB, gain 1.0, but -INF has to give 0, or the slider's own text could not be typed back
    // in.
    const Case cases[] {
        { "0",          1.0 },
        { "+12",        3.9810717055349722 },
        { "-12 dB",     0.25118864315095796 },
        { "+6.0 dB",    1.9952623149688795 },
        { "6",          1.9952623149688795 },
        { "6dB",        1.9952623149688795 },
        { "  -6.0 dB",  0.50118723362727224 },
        { "-99.9",      1.0115794542598985e-05 },
        { "-100",       0.0 },
        { "-120 dB",    0.0 },
        { "-INF dB",    0.0 },
        { "loud",       1.0 },
        { "",           1.0 },
    };

    dbLinearSlider fader ("tip");
    dbRotarySlider knob ("Threshold", "tip");

    for (const auto& c : cases)
    {
        // The tolerance is relative to the gain, so the cases with gain 0.0 allow no deviation at
        // all.
        EXPECT_NEAR (decibelText::toGain (c.text), c.gain, c.gain * 1e-12) << '"' << c.text << '"';
        EXPECT_NEAR (fader.getValueFromText (c.text), c.gain, c.gain * 1e-12) << "fader, \"" << c.text << '"';
        EXPECT_NEAR (knob.getValueFromText (c.text), c.gain, c.gain * 1e-12) << "knob, \"" << c.text << '"';
    }
}

//==============================================================================
TEST_F (DecibelSliderTest, FaderTypedBelowTheFloorGoesToTheStartOfTheParameterRange)
{
    // Declaration order matters: the attachment is destroyed first and lets go of the slider and
    // the state while both still exist.
    SiboAudioProcessor processor;
    dbLinearSlider fader ("Adjust input gain in the range of -12db to +12db");
    juce::AudioProcessorValueTreeState::SliderAttachment attachment (processor.valueTreeState, "inputgain", fader);

    auto* box = valueBoxOf (fader);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getText(), "+0.0 dB");

    const auto range = processor.valueTreeState.getParameterRange ("inputgain");

    // The synchronous notification makes the slider handle the text before setText returns. -120
    // dB parses to gain 0, which lies below the parameter's range, so the value lands on the
    // range's start and the box is rewritten as -12.0 dB instead of keeping what was typed.
    box->setText ("-120 dB", juce::sendNotificationSync);
    EXPECT_NEAR (fader.getValue(), (double) range.start, 1e-7);
    EXPECT_NEAR (*processor.valueTreeState.getRawParameterValue ("inputgain"), range.start, 1e-7f);
    EXPECT_EQ (box->getText(), "-12.0 dB");

    box->setText ("+12", juce::sendNotificationSync);
    // The parameter holds floats, so the gain is compared to about seven digits here, not to
    // double precision.
    EXPECT_NEAR (fader.getValue(), 3.9810717, 1e-6);
    EXPECT_EQ (box->getText(), "+12.0 dB");

    box->setText ("0", juce::sendNotificationSync);
    EXPECT_NEAR (fader.getValue(), 1.0, 1e-6);
    EXPECT_EQ (box->getText(), "+0.0 dB");
}

TEST_F (DecibelSliderTest, KnobShowsTheThresholdInDecibelsWithTwoDecimals)
{
    SiboAudioProcessor processor;
    dbRotarySlider knob ("Threshold", "Sets the threshold for de-essing.");
    juce::AudioProcessorValueTreeState::SliderAttachment attachment (processor.valueTreeState, "threshold", knob);

    // A knob without a parent has its title label as a child too, so the value box is not the only
    // label inside it.
    auto* box = valueBoxOf (knob, &knob.titleLabel);
    ASSERT_NE (box, nullptr);

    // Sibo's threshold defaults to 10^-1.2, -24 dB.
    EXPECT_EQ (box->getText(), "-24.00 dB");
}

//==============================================================================
TEST (DecibelSliderSettings, FaderIsAVerticalFaderWithItsValueBoxAbove)
{
    dbLinearSlider fader ("Adjust output gain in the range of -12db to +12db");

    EXPECT_EQ (fader.getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (fader.getTextBoxPosition(), juce::Slider::TextBoxAbove);
    EXPECT_TRUE (fader.isTextBoxEditable());
    EXPECT_EQ (fader.getTextBoxWidth(), 56);
    EXPECT_EQ (fader.getTextBoxHeight(), 20);
    EXPECT_EQ (fader.getTooltip(), "Adjust output gain in the range of -12db to +12db");
    EXPECT_TRUE (fader.getName().isEmpty());
}

TEST (DecibelSliderSettings, KnobsHaveTheirStyleValueBoxAndYellowTitle)
{
    RotarySlider rotary ("Depth", "Sets the depth of the cut for plosives. Default is 3.0");
    dbRotarySlider dbRotary ("Threshold", "Sets the threshold for de-essing.");

    // Holds references, so both knob classes run through the same checks; the knobs are locals
    // declared above and outlive the list.
    struct Expected { juce::Slider& knob; juce::Label& title; const char* name; const char* tooltip; int boxWidth; };

    for (const auto& e : { Expected { rotary, rotary.titleLabel, "Depth", "Sets the depth of the cut for plosives. Default is 3.0", 48 },
                           Expected { dbRotary, dbRotary.titleLabel, "Threshold", "Sets the threshold for de-essing.", 54 } })
    {
        EXPECT_EQ (e.knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag) << e.name;
        EXPECT_EQ (e.knob.getTextBoxPosition(), juce::Slider::TextBoxBelow);
        EXPECT_TRUE (e.knob.isTextBoxEditable());
        EXPECT_EQ (e.knob.getTextBoxWidth(), e.boxWidth);
        EXPECT_EQ (e.knob.getTextBoxHeight(), 20);
        EXPECT_EQ (e.knob.getTooltip(), e.tooltip);
        EXPECT_TRUE (e.knob.getName().isEmpty()) << "the title lives only in the label";

        EXPECT_EQ (e.title.getText(), e.name);
        EXPECT_TRUE (e.title.getName().isEmpty());
        EXPECT_EQ (e.title.findColour (juce::Label::textColourId), juce::Colour (0xffffff00));
        EXPECT_EQ (e.title.getJustificationType(), juce::Justification::centred);
        EXPECT_EQ (e.title.getAttachedComponent(), &e.knob);
        EXPECT_FALSE (e.title.isAttachedOnLeft());
        EXPECT_EQ (e.title.getParentComponent(), &e.knob) << "until the knob has a parent";
    }
}

TEST_F (DecibelSliderTest, TitleFollowsTheKnobAboveItWhenTheEditorMovesIt)
{
    // Declared before the knob, so that the knob goes first and leaves a parent that still exists.
    juce::Component editor;
    editor.setSize (380, 420);
    RotarySlider knob ("HiPass kHz", "Sets the high pass frequency. Default is 4.5Khz (4.5).");
    editor.addAndMakeVisible (knob);

    // Getting a parent moves the title out of the knob and into the editor, where it can lie
    // outside the knob's bounds.
    EXPECT_EQ (knob.titleLabel.getParentComponent(), &editor);
    EXPECT_TRUE (knob.titleLabel.isVisible());

    for (auto bounds : { juce::Rectangle<int> (100, 275, 60, 60), juce::Rectangle<int> (220, 100, 60, 60) })
    {
        knob.setBounds (bounds);
        const auto title = knob.titleLabel.getBounds();

        // The title ends where the knob begins: for the knob at y = 275 its bottom edge is 275.
        // Two positions are tried to show that it follows later moves, not just the first layout.
        EXPECT_EQ (title.getBottom(), bounds.getY()) << bounds.toString();
        EXPECT_EQ (title.getX(), bounds.getX());
        EXPECT_EQ (title.getWidth(), bounds.getWidth());
        EXPECT_GT (title.getHeight(), 0);
    }
}
