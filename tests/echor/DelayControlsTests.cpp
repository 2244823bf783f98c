/*
 * Exercises a delay time slider with note buttons, attached to a real processor parameter. The
 * control keeps a base delay and a tempo beside the slider's value: note and dotted clicks and the
 * end of a drag set the base delay, and a new tempo rescales it by old over new tempo. The slider
 * shows that base delay, limited to its range and rounded to its step. Clicks and parameter
 * changes travel as messages, so tests let the queue run empty before they compare slider and
 * parameter.
 */
#include "DelayControls.h"
#include "EchorAudioProcessor.h"

#include "support/HostDriver.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace velmora::test
{

using P = EchorAudioProcessor;

/** A delay time control attached to the left delay time, as the editor makes it. */
class DelayControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The attachment comes first because it gives the slider the parameter's range and value.
        // startFrom then sets the base delay and tempo that later rescaling works from.
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            processor.valueTreeState, P::delayTimeLeftId, controls);
        controls.startFrom (500.0, 120.0);
    }

    /** A click as the user makes it: delivered on the message thread. */
    void click (juce::Button& button)
    {
        // triggerClick only posts the click; without emptying the queue the test would read the
        // state from before it.
        button.triggerClick();
        settle();
    }

    static void settle()    { deliverPendingMessages(); }

    double parameterMs() const    { return (double) HostDriver::getParameter (processor, P::delayTimeLeftId); }

    /** The slider and the parameter both at a time (the slider's interval is 0.1 ms). */
    ::testing::AssertionResult delayIs (double ms) const
    {
        // The tolerance is a hundredth of the slider's step: a value one step off fails, while the
        // rounding of a float parameter passes.
        if (std::abs (controls.getValue() - ms) > 1.0e-3)
            return ::testing::AssertionFailure() << "slider at " << controls.getValue() << ", expected " << ms;

        if (std::abs (parameterMs() - ms) > 1.0e-3)
            return ::testing::AssertionFailure() << "parameter at " << parameterMs() << ", expected " << ms;

        return ::testing::AssertionSuccess();
    }

    juce::TextButton& noteButton (int index) const
    {
        // The order fixes the index: 0 half, 1 quarter, 2 eighth, 3 sixteenth. The index is not
        // checked, so it has to be from 0 to 3.
        juce::TextButton* buttons[] = { controls.halfNoteButton.get(), controls.quarterNoteButton.get(),
                                        controls.eighthNoteButton.get(), controls.sixteenthNoteButton.get() };
        return *buttons[index];
    }

    EchorAudioProcessor processor;
    DelayControls controls;
    // Declared last so that it is destroyed first, while the slider and the processor it connects
    // still exist.
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
};

//==============================================================================
TEST_F (DelayControlsTest, IsAVerticalSliderInMillisecondsWithItsCaption)
{
    EXPECT_EQ (controls.getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (controls.getTextBoxPosition(), juce::Slider::TextBoxAbove);
    EXPECT_TRUE (controls.isTextBoxEditable());
    EXPECT_EQ (controls.getTextBoxWidth(), 60);
    EXPECT_EQ (controls.getTextBoxHeight(), 20);
    EXPECT_EQ (controls.getTextValueSuffix(), "ms");
    EXPECT_EQ (controls.getTooltip(), "Sets the delay time in milliseconds (ms).");
    EXPECT_EQ (controls.getTextFromValue (500.0), "500.0ms");
    // These limits come from the parameter through the attachment. The upper one cuts off long
    // notes at slow tempos.
    EXPECT_EQ (controls.getMinimum(), 1.0);
    EXPECT_EQ (controls.getMaximum(), 1500.0);

    auto& label = *controls.delayLabel;
    EXPECT_EQ (label.getText(), "Delay");
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (0, 0, 40, 20));
    EXPECT_EQ (label.findColour (juce::Label::outlineColourId), juce::Colour (0xffdaa520));
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xffdaa520));
    EXPECT_EQ (label.findColour (juce::Label::backgroundColourId), juce::Colour (0xff3c3c3c));
    EXPECT_TRUE (label.isOpaque());
    EXPECT_EQ (label.getParentComponent(), &controls);
}

TEST_F (DelayControlsTest, NoteButtonsFormOneColumnBesideTheSlider)
{
    using B = juce::Button;
    // The rows are 18 pixels apart and 18 high, so the buttons touch, and the connected edges make
    // them look like one strip. The ends of the strip connect on one side only.
    const struct { juce::TextButton* button; const char* text; const char* tooltip; int y, edges; } rows[] = {
        { controls.manualButton.get(),        "Manual", "Disables buttons.  Use the slider.", 28,  B::ConnectedOnBottom },
        { controls.halfNoteButton.get(),      "1/2",    "Sets delay time to half note.",       46,  B::ConnectedOnTop | B::ConnectedOnBottom },
        { controls.quarterNoteButton.get(),   "1/4",    "Sets delay time to quarter note.",    64,  B::ConnectedOnTop | B::ConnectedOnBottom },
        { controls.eighthNoteButton.get(),    "1/8",    "Sets delay time to eighth note.",     82,  B::ConnectedOnTop | B::ConnectedOnBottom },
        { controls.sixteenthNoteButton.get(), "1/16",   "Sets delay time to sixteenth note.",  100, B::ConnectedOnTop },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.text);
        EXPECT_EQ (row.button->getButtonText(), row.text);
        EXPECT_EQ (row.button->getTooltip(), row.tooltip);
        EXPECT_EQ (row.button->getBounds(), juce::Rectangle<int> (5, row.y, 40, 18));
        // One radio group for all five means that switching one on switches the others off.
        EXPECT_EQ (row.button->getRadioGroupId(), 12332);
        EXPECT_EQ (row.button->getConnectedEdgeFlags(), row.edges);
        EXPECT_TRUE (row.button->getClickingTogglesState());
        EXPECT_TRUE (row.button->isOpaque());
        EXPECT_EQ (row.button->findColour (juce::TextButton::buttonColourId), juce::Colour (0xff795b11));
        EXPECT_EQ (row.button->findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffeacd83));
        EXPECT_EQ (row.button->getToggleState(), row.button == controls.manualButton.get());
        EXPECT_EQ (row.button->getParentComponent(), &controls);
    }

    auto& dotted = *controls.dottedButton;
    EXPECT_EQ (dotted.getButtonText(), "dotted");
    EXPECT_EQ (dotted.getTooltip(), "Sets delay time to dotted note.");
    EXPECT_EQ (dotted.getBounds(), juce::Rectangle<int> (5, 120, 40, 18));
    // Group 0 means no radio group: dotted is a switch of its own that works along with the chosen
    // note. It starts at 120, two pixels below the strip's end at 118.
    EXPECT_EQ (dotted.getRadioGroupId(), 0);
    EXPECT_EQ (dotted.getConnectedEdgeFlags(), 0);
    EXPECT_FALSE (dotted.getToggleState());
    EXPECT_EQ (dotted.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff555555));
    EXPECT_EQ (dotted.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffd2d2d2));

}

TEST_F (DelayControlsTest, NoteValuesAtATempoAndDotted)
{
    // tempo, note (0 half, 1 quarter, 2 eighth, 3 sixteenth), plain, dotted (ms).
    const struct { double bpm; int note; double plain, dotted; } rows[] = {
        { 120.0, 0, 1000.0, 1500.0 },
        { 120.0, 1, 500.0,  750.0 },
        { 120.0, 2, 250.0,  375.0 },
        { 120.0, 3, 125.0,  187.5 },
        { 90.0,  1, 666.7,  1000.0 },
        { 128.0, 2, 234.4,  351.6 },
        { 100.0, 3, 150.0,  225.0 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.bpm) + " bpm, note " + juce::String (row.note));
        controls.setBpm (row.bpm);
        // Lets the tempo change finish before the click, so the click is the last thing to set the
        // time.
        settle();

        click (noteButton (row.note));
        EXPECT_TRUE (delayIs (row.plain));

        click (*controls.dottedButton);
        EXPECT_TRUE (controls.dottedButton->getToggleState());
        EXPECT_TRUE (delayIs (row.dotted));

        // Switching dotted off must return the plain length exactly, not a value derived from the
        // rounded slider.
        click (*controls.dottedButton);
        EXPECT_TRUE (delayIs (row.plain));
    }
}

TEST_F (DelayControlsTest, AHalfNoteAtSixtyIsLimitedButKeepsItsLengthForTheNextTempo)
{
    controls.setBpm (60.0);
    click (*controls.halfNoteButton);
    EXPECT_TRUE (delayIs (1500.0));
    // The base delay is not limited along with the slider. Rescaling the shown 1500 would give 750
    // at 120 bpm, while the true 2000 gives 1000, still a half note.
    EXPECT_DOUBLE_EQ (controls.getBaseDelayMs(), 2000.0);

    controls.setBpm (120.0);
    settle();
    EXPECT_TRUE (delayIs (1000.0));
}

TEST_F (DelayControlsTest, ChoosingAnotherNoteEndsTheDottedNote)
{
    click (*controls.quarterNoteButton);
    click (*controls.dottedButton);
    EXPECT_TRUE (delayIs (750.0));

    click (*controls.eighthNoteButton);
    // The dotted factor must not carry over to the new note, which would give 375.
    EXPECT_TRUE (delayIs (250.0));
    EXPECT_FALSE (controls.dottedButton->getToggleState());
    EXPECT_FALSE (controls.quarterNoteButton->getToggleState());
    EXPECT_TRUE (controls.eighthNoteButton->getToggleState());
}

TEST_F (DelayControlsTest, ClickingTheLitNoteAgainKeepsTheDottedTimeButSwitchesDottedOff)
{
    click (*controls.quarterNoteButton);
    click (*controls.dottedButton);
    click (*controls.quarterNoteButton);

    // The lit note does not set its length anew, which would give 500; only the dotted switch goes
    // out.
    EXPECT_TRUE (delayIs (750.0));
    EXPECT_FALSE (controls.dottedButton->getToggleState());
    EXPECT_TRUE (controls.quarterNoteButton->getToggleState());
}

TEST_F (DelayControlsTest, ADraggedTimeKeepsItsLengthInBeats)
{
    click (*controls.quarterNoteButton);

    // A drag: its start chooses Manual, delivered after the mouse-down event
    // (the quarter note reports its switch-off and sets its length once more),
    // then the drag moves the value and its end keeps it.
    controls.onDragStart();
    // Emptying the queue here keeps the quarter note's late report ahead of the drag. Delivered
    // after setValue it would put the 500 back.
    settle();
    EXPECT_TRUE (delayIs (500.0));
    controls.setValue (300.0, juce::sendNotificationSync);
    controls.onDragEnd();

    EXPECT_TRUE (controls.manualButton->getToggleState());
    EXPECT_FALSE (controls.quarterNoteButton->getToggleState());
    // The end of the drag turns the slider's value into the new base delay, at the tempo of 120
    // still in force.
    EXPECT_DOUBLE_EQ (controls.getBaseDelayMs(), 300.0);

    controls.setBpm (100.0);
    settle();
    // 300 * 120 / 100 = 360, the same length in beats.
    EXPECT_TRUE (delayIs (360.0));

    // The same tempo again sets the slider to the base delay.
    controls.setValue (200.0, juce::sendNotificationSync);
    controls.setBpm (100.0);
    settle();
    EXPECT_TRUE (delayIs (360.0));
}

TEST_F (DelayControlsTest, TempoThatIsNotAPositiveNumberChangesNothing)
{
    click (*controls.quarterNoteButton);
    ASSERT_TRUE (delayIs (500.0));

    // The last value is positive and finite, but so small that 120 divided by it overflows to
    // infinity. Testing the tempo alone would let it through; the result has to be usable too.
    for (auto bpm : { 0.0, -90.0, std::numeric_limits<double>::quiet_NaN(),
                      std::numeric_limits<double>::infinity(), 1.0e-320 })
    {
        SCOPED_TRACE (bpm);
        controls.setBpm (bpm);
        settle();
        EXPECT_TRUE (delayIs (500.0));
        EXPECT_EQ (controls.getCurrentBpm(), 120.0);
        // The base delay is compared exactly, since an unusable tempo must not touch it at all.
        EXPECT_EQ (controls.getBaseDelayMs(), 500.0);
    }

    // And the next real tempo rescales from the last one.
    controls.setBpm (60.0);
    settle();
    EXPECT_TRUE (delayIs (1000.0));
}

TEST_F (DelayControlsTest, StartsFromTheParametersTimeAndTheHostsTempo)
{
    // A project saved with 300 ms at 100 bpm: the control takes both as they are.
    HostDriver::setParameter (processor, P::delayTimeLeftId, 300.0f);
    controls.startFrom (300.0, 100.0);
    settle();
    EXPECT_TRUE (delayIs (300.0));
    EXPECT_EQ (controls.getCurrentBpm(), 100.0);

    controls.setBpm (50.0);
    settle();
    // 300 * 100 / 50 = 600. A start from 120 would have given 720.
    EXPECT_TRUE (delayIs (600.0));

    // A host without a usable tempo counts as 120; a time that is no number is not taken.
    controls.startFrom (std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (controls.getCurrentBpm(), 120.0);
    // The two arguments are judged apart: the tempo falls back to 120 while the base delay keeps
    // the 600 it had.
    EXPECT_EQ (controls.getBaseDelayMs(), 600.0);
}

TEST_F (DelayControlsTest, TwoControlsKeepTheirOwnButtonColumns)
{
    DelayControls right;
    // Created after its slider, so it is destroyed before it and never outlives what it is
    // attached to.
    juce::AudioProcessorValueTreeState::SliderAttachment rightAttachment (processor.valueTreeState, P::delayTimeRightId, right);
    right.startFrom (500.0, 120.0);

    // Both controls use the same radio group number. A group reaches only buttons with the same
    // parent, so the columns stay apart as long as the buttons are children of their own control.
    click (*controls.eighthNoteButton);
    EXPECT_TRUE (controls.eighthNoteButton->getToggleState());
    EXPECT_TRUE (right.manualButton->getToggleState()) << "the other control's column is untouched";
    EXPECT_EQ (HostDriver::getParameter (processor, P::delayTimeRightId), 500.0f);
}

} // namespace velmora::test
