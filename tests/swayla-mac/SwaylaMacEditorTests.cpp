/*
 * Tests the editor's two sliders in both directions: processor values reach them on a timer tick,
 * and slider moves reach the processor and the host. The fixture prepares a processor, opens its
 * editor, stops the editor's timer and then listens as a host would. Tests call tick() where the
 * window should catch up, so no message loop or waiting is involved. What the host hears is
 * collected in arrival order, which lets a test check that nothing was sent as well as what was.
 */
#include "SwaylaAudioProcessorEditor.h"

#include "controls/HeldMouseButton.h"
#include "support/HostDriver.h"
#include "support/PixelChecks.h"
#include "support/ValueBox.h"

#include <gtest/gtest.h>

namespace velmora::test
{

using swaylamac::SwaylaAudioProcessor;
using swaylamac::SwaylaAudioProcessorEditor;

namespace
{
    /** What the host hears of the parameters: changes and gestures. */
    struct HostListener final : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            changes.add ({ index, value });
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override    { gestures.add ("begin " + juce::String (index)); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override      { gestures.add ("end " + juce::String (index)); }

        juce::Array<std::pair<int, float>> changes;
        juce::StringArray gestures;
    };

    /** One tick of the window's timer, by hand. */
    void tick (juce::Timer& window)
    {
        // Called through the Timer base class, where timerCallback is public whatever access the
        // editor gives its override.
        window.timerCallback();
    }
}

class SwaylaMacEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so the tests can use the editor without
        // checking it for null.
        ASSERT_TRUE (HostDriver::prepare (processor, 1));
        // The cast gives null for an editor of another type, which the next line reports. The
        // fixture owns the editor from here on.
        editor.reset (dynamic_cast<SwaylaAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
        editor->stopTimer();    // its ticks are driven by the tests
        // Added last, so that nothing sent while preparing or opening the editor is recorded.
        processor.addListener (&host);
    }

    void TearDown() override
    {
        // TearDown runs even when SetUp failed before the listener was added; removing a listener
        // that is not registered does nothing.
        processor.removeListener (&host);
        editor.reset();
    }

    juce::AudioProcessorParameter& parameter (SwaylaAudioProcessor::ParameterIndex index)
    {
        return processor.getParameterAt (index);
    }

    // Declared before the editor, so it is destroyed after it: the editor must not outlive its
    // processor.
    SwaylaAudioProcessor processor;
    std::unique_ptr<SwaylaAudioProcessorEditor> editor;
    HostListener host;
};

TEST_F (SwaylaMacEditor, IsAPlainWindowWithTwoSliders)
{
    EXPECT_EQ (editor->getWidth(), 360);
    EXPECT_EQ (editor->getHeight(), 250);
    EXPECT_FALSE (editor->isResizable());
    EXPECT_EQ (editor->getNumChildComponents(), 2);

    auto& delay = *editor->delayFader;
    auto& depth = *editor->depthFader;

    struct Row
    {
        juce::Slider* slider;
        const char* name;
        // The slider's maximum. Both sliders start at 0, so a parameter value between 0 and 1 is
        // the slider's value divided by this.
        double end, doubleClickValue;
        juce::Slider::SliderStyle style;
        juce::Slider::TextEntryBoxPosition textBox;
        juce::Rectangle<int> bounds;
    };

    const Row rows[] = {
        { &delay, "Pan Delay Fader", 20.0, 10.0, juce::Slider::LinearHorizontal, juce::Slider::TextBoxBelow, { 16, 192, 328, 40 } },
        { &depth, "Pan Depth Fader", 40.0, 0.0,  juce::Slider::LinearVertical,   juce::Slider::TextBoxAbove, { 136, 24, 88, 168 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        EXPECT_EQ (row.slider->getName(), row.name);
        EXPECT_EQ (row.slider->getParentComponent(), editor.get());
        EXPECT_TRUE (row.slider->isVisible());
        EXPECT_EQ (row.slider->getMinimum(), 0.0);
        EXPECT_EQ (row.slider->getMaximum(), row.end);
        EXPECT_EQ (row.slider->getInterval(), 0.1);
        EXPECT_EQ (row.slider->getSliderStyle(), row.style);
        EXPECT_EQ (row.slider->getTextBoxPosition(), row.textBox);
        EXPECT_TRUE (row.slider->isTextBoxEditable());
        EXPECT_EQ (row.slider->getTextBoxWidth(), 60);
        EXPECT_EQ (row.slider->getTextBoxHeight(), 20);
        EXPECT_TRUE (row.slider->isDoubleClickReturnEnabled());
        EXPECT_EQ (row.slider->getDoubleClickReturnValue(), row.doubleClickValue);
        EXPECT_EQ (row.slider->getBounds(), row.bounds);

        // JUCE's own look, nothing of the suite's.
        EXPECT_NE (dynamic_cast<juce::LookAndFeel_V4*> (&row.slider->getLookAndFeel()), nullptr);
    }
}

TEST_F (SwaylaMacEditor, PaintsItsBackgroundAroundTheSliders)
{
    // At a scale of 1 the image's pixels are the editor's own coordinates.
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

    // All six points lie outside both sliders' bounds: (60, 100) and (300, 150), for example, are
    // left and right of the depth slider, which spans x from 136 to 224.
    for (auto [x, y] : { std::pair { 3, 3 }, { 356, 10 }, { 60, 100 }, { 300, 150 }, { 8, 240 }, { 350, 245 } })
        EXPECT_TRUE (pixelIs (image, x, y, juce::Colour (0xff282f37))) << x << ", " << y;
}

TEST_F (SwaylaMacEditor, SlidersStartAtZeroAndTakeTheProcessorsValuesAtTheFirstTick)
{
    EXPECT_EQ (editor->delayFader->getValue(), 0.0);
    EXPECT_EQ (editor->depthFader->getValue(), 0.0);
    EXPECT_EQ (processor.getPanDelay(), 0.5);      // the slider's start is not sent

    tick (*editor);

    // The processor's 0.5 of the slider's range of 20.
    EXPECT_EQ (editor->delayFader->getValue(), 10.0);
    EXPECT_EQ (valueBoxOf (*editor->delayFader)->getText(), "10.0");
    EXPECT_EQ (editor->depthFader->getValue(), 0.0);
    // Taking over the processor's values must not look like a user's move, or opening the window
    // would send changes to the host.
    EXPECT_TRUE (host.changes.isEmpty());
}

TEST_F (SwaylaMacEditor, AutomationAndRestoredStatesShowWithinATick)
{
    // The host automates 0.503: the slider keeps to its 0.1 steps and shows
    // 10.1, and nothing goes back to the processor or the host.
    parameter (SwaylaAudioProcessor::panDelayIndex).setValue (0.503f);
    parameter (SwaylaAudioProcessor::panDepthIndex).setValue (0.25f);
    tick (*editor);

    // 0.503 of 20 is 10.06, which the 0.1 interval rounds to 10.1.
    EXPECT_DOUBLE_EQ (editor->delayFader->getValue(), 10.1);
    EXPECT_EQ (valueBoxOf (*editor->delayFader)->getText(), "10.1");
    EXPECT_DOUBLE_EQ (editor->depthFader->getValue(), 10.0);
    EXPECT_EQ (valueBoxOf (*editor->depthFader)->getText(), "10.0");
    // Had the rounded slider value been sent back, this would be 10.1 / 20 = 0.505. The cast to
    // double widens the same float that was set.
    EXPECT_EQ (processor.getPanDelay(), (double) 0.503f);
    EXPECT_TRUE (host.changes.isEmpty());

    // A restored state, of which the host hears nothing either.
    juce::MemoryBlock state;
    {
        // A second instance makes the state, so this processor's values can only change through
        // the restore.
        SwaylaAudioProcessor other;
        other.getParameterAt (SwaylaAudioProcessor::panDelayIndex).setValue (0.9f);
        other.getParameterAt (SwaylaAudioProcessor::panDepthIndex).setValue (1.0f);
        other.getStateInformation (state);
    }

    processor.setStateInformation (state.getData(), (int) state.getSize());
    tick (*editor);

    // 0.9 of 20 and, below, 1.0 of 40.
    EXPECT_DOUBLE_EQ (editor->delayFader->getValue(), 18.0);
    EXPECT_DOUBLE_EQ (editor->depthFader->getValue(), 40.0);
    EXPECT_TRUE (host.changes.isEmpty());
}

TEST_F (SwaylaMacEditor, MovingASliderSetsItsParameterAndTellsTheHost)
{
    // The synchronous notification runs the slider's listeners before setValue returns, so the
    // processor can be read on the next line. 15 of 20 is 0.75.
    editor->delayFader->setValue (15.0, juce::sendNotificationSync);
    EXPECT_EQ (processor.getPanDelay(), 0.75);

    editor->depthFader->setValue (40.0, juce::sendNotificationSync);
    EXPECT_EQ (processor.getPanDepth(), 1.0);

    editor->depthFader->setValue (12.3, juce::sendNotificationSync);
    // The expected value is computed from what the slider holds after snapping to its interval,
    // then narrowed to float as a parameter value is. This allows the exact comparisons below,
    // while the check against 12.3 / 40 needs a tolerance.
    const auto sent = (float) (editor->depthFader->getValue() / 40.0);
    EXPECT_NEAR (sent, 12.3f / 40.0f, 1.0e-7f);
    EXPECT_EQ (processor.getPanDepth(), (double) sent);

    // One change for each setValue above, in that order: index 0 is the delay and index 1 the
    // depth.
    ASSERT_EQ (host.changes.size(), 3);
    EXPECT_EQ (host.changes[0], (std::pair<int, float> { 0, 0.75f }));
    EXPECT_EQ (host.changes[1], (std::pair<int, float> { 1, 1.0f }));
    EXPECT_EQ (host.changes[2], (std::pair<int, float> { 1, sent }));
}

TEST_F (SwaylaMacEditor, DoubleClickingReturnsTheDelayToTheCentreAndTheDepthToZero)
{
    // Points on each slider's track, away from its value box.
    struct Case { std::unique_ptr<juce::Slider>& slider; juce::Point<float> onTrack; SwaylaAudioProcessor::ParameterIndex index; double value; };
    // The cases refer to the fixture's sliders through references, as a unique_ptr cannot be
    // copied. The points are relative to each slider, not to the editor.
    const Case cases[] = {
        { editor->delayFader, { 60.0f, 10.0f }, SwaylaAudioProcessor::panDelayIndex, 0.5 },
        { editor->depthFader, { 44.0f, 120.0f }, SwaylaAudioProcessor::panDepthIndex, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.slider->getName());
        // 30 % of the range is 6 for the delay and 12 for the depth, both away from the
        // double-click values 10 and 0, so the return has to move the slider.
        c.slider->setValue (c.slider->getMaximum() * 0.3, juce::sendNotificationSync);
        // Drops what the setup move sent, leaving only what the clicks cause.
        host.changes.clear();
        host.gestures.clear();

        // A double-click on the track, as a window delivers it.
        {
            // The inner block ends this object's life before the expectations read what the host
            // heard.
            HeldMouseButton held (*c.slider, c.onTrack);
            held.clickAgain();
        }

        EXPECT_EQ (processor.getParameterAt (c.index).getValue(), (float) c.value);
        ASSERT_FALSE (host.changes.isEmpty());
        // Only the last change is fixed, since a press on the track may itself move the slider
        // before the double-click returns it.
        EXPECT_EQ (host.changes.getLast(), (std::pair<int, float> { (int) c.index, (float) c.value }));

        // Every press and the double-click are gestures the host can record.
        EXPECT_EQ (host.gestures.size() % 2, 0);
        // An index outside a StringArray gives an empty string, so a run without gestures fails
        // here instead of reading out of bounds. An even count that opens with a begin and closes
        // with an end leaves no gesture open at the end.
        EXPECT_EQ (host.gestures[0], "begin " + juce::String ((int) c.index));
        EXPECT_EQ (host.gestures[host.gestures.size() - 1], "end " + juce::String ((int) c.index));
    }
}

} // namespace velmora::test
