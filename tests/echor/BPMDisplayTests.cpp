/*
 * Drives a tempo display by hand: a fake play head gives the processor a position during a block,
 * and a tick then makes the display read it, write its labels and pass a changed tempo to two
 * delay controls. The fixture stops the display's own timer, so nothing updates between explicit
 * ticks. Most tests repeat the cycle of block, tick and check. Whether a block comes before or
 * after opening matters, because the display takes its starting tempo from the processor when it
 * is built.
 */
#include "BPMDisplay.h"
#include "EchorAudioProcessor.h"
#include "TestPlayHead.h"

#include "support/HostDriver.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace velmora::test
{

using P = EchorAudioProcessor;
using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;

/** The tempo display over a processor that a host's play head drives, with
    the two delay time controls attached as in the editor.
*/
class BPMDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The block size matches the 256 samples that hostAt sends.
        ASSERT_TRUE (HostDriver::prepare (processor, 2, false, 48000.0, 256));
        processor.setPlayHead (&playHead);
    }

    void TearDown() override
    {
        // The play head is destroyed before the processor, being declared after it, so the
        // processor must let go of the pointer first.
        processor.setPlayHead (nullptr);
    }

    /** One block with the host at this position (nothing: no position at all). */
    void hostAt (juce::Optional<juce::AudioPlayHead::PositionInfo> position)
    {
        // The position has to be set before the block, since a processor may ask its play head
        // only while processing. The tone is just something to process.
        playHead.position = position;
        auto buffer = makeSine<float> (2, 256, 0.1, 440.0);
        HostDriver::process (processor, buffer);
    }

    /** Opens the display as the editor does: after the controls are attached. */
    void open()
    {
        display = std::make_unique<BPMDisplay> (processor, &left, &right);
        display->stopTimer();   // ticks are driven by the test
    }

    void tick()
    {
        display->timerCallback();
        // Changes to the sliders and parameters may travel as queued messages, so the queue is
        // emptied before a test looks at the result.
        deliverPendingMessages();
    }

    float delayMs (const char* id) const    { return HostDriver::getParameter (processor, id); }

    juce::StringArray texts() const
    {
        // The order is bar, beat, tempo, signature, the same as in the expected rows of the tests.
        return { display->barLabel->getText(), display->beatLabel->getText(),
                 display->bpmLabel->getText(), display->timeSignatureLabel->getText() };
    }

    EchorAudioProcessor processor;
    TestPlayHead playHead;
    DelayControls left, right;
    SliderAttachment leftAttachment { processor.valueTreeState, P::delayTimeLeftId, left };
    SliderAttachment rightAttachment { processor.valueTreeState, P::delayTimeRightId, right };
    // Declared last so that it is destroyed first: it holds pointers to the two controls. The
    // attachments likewise go before the sliders and the processor they connect.
    std::unique_ptr<BPMDisplay> display;
};

//==============================================================================
TEST_F (BPMDisplayTest, SixLabelsInTheirPlacesAndColours)
{
    open();

    // A second display is needed because open() stops the timer of the first. Passing no controls
    // must be accepted as well.
    BPMDisplay running (processor, nullptr, nullptr);
    EXPECT_TRUE (running.isTimerRunning());
    EXPECT_EQ (running.getTimerInterval(), 200);

    // Record and play share one column, each half as high as the other labels. The columns are one
    // pixel apart: the first ends at 40 and the next starts at 41.
    const struct { juce::Label* label; juce::Rectangle<int> bounds; const char* tooltip; juce::uint32 background; } rows[] = {
        { display->recordLabel.get(),        { 0, 0, 40, 12 },    "Displays record status.",                  0xff630000 },
        { display->playLabel.get(),          { 0, 12, 40, 12 },   "Displays play status.",                    0xff004700 },
        { display->barLabel.get(),           { 41, 0, 40, 24 },   "Displays current bar position.",           0xff3c3c3c },
        { display->beatLabel.get(),          { 82, 0, 40, 24 },   "Displays current beat within the bar.",    0xff555555 },
        { display->bpmLabel.get(),           { 123, 0, 45, 24 },  "Displays current Beats Per Minute (BPM).", 0xff3c3c3c },
        { display->timeSignatureLabel.get(), { 169, 0, 40, 24 },  "Displays current time signature.",         0xff555555 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.tooltip);
        EXPECT_EQ (row.label->getBounds(), row.bounds);
        EXPECT_EQ (row.label->getTooltip(), row.tooltip);
        EXPECT_EQ (row.label->findColour (juce::Label::backgroundColourId), juce::Colour (row.background));
        EXPECT_EQ (row.label->findColour (juce::Label::outlineColourId), juce::Colour (0xffdaa520));
        EXPECT_TRUE (row.label->isOpaque());
        EXPECT_TRUE (row.label->isVisible());
        EXPECT_TRUE (row.label->getText().isEmpty());
        EXPECT_EQ (row.label->getParentComponent(), display.get());
    }

    for (auto* label : { display->barLabel.get(), display->beatLabel.get(), display->bpmLabel.get(), display->timeSignatureLabel.get() })
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xffffff00));

    EXPECT_EQ (display->barLabel->getFont(), juce::Font (18.0f));
    EXPECT_EQ (display->beatLabel->getFont(), juce::Font (18.0f));
    EXPECT_EQ (display->bpmLabel->getFont(), juce::Font (18.0f, juce::Font::bold));
    EXPECT_EQ (display->timeSignatureLabel->getFont(), juce::Font (18.0f, juce::Font::bold));
    EXPECT_EQ (display->timeSignatureLabel->getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (display->bpmLabel->getJustificationType(), juce::Justification::centredLeft);

}

TEST_F (BPMDisplayTest, ShowsTheHostsTransportAtEachTick)
{
    // tempo, numerator, denominator, ppq, playing, recording; bar, beat, bpm, signature.
    const struct { double bpm; int num, den; double ppq; bool playing, recording; const char* shown[4]; } rows[] = {
        { 128.0, 4, 4, 9.5,   true,  false, { "3", "2.50", "128.0", "4/4" } },
        { 120.0, 6, 8, 6.0,   true,  true,  { "2", "1.00", "120.0", "6/8" } },
        { 90.0,  3, 4, 7.25,  false, false, { "3", "2.25", "90.0", "3/4" } },
        { 120.0, 4, 4, -2.0,  true,  false, { "0", "-1.00", "120.0", "4/4" } },
        { 120.0, 4, 4, -8.0,  true,  false, { "-1", "1.00", "120.0", "4/4" } },
        { 97.35, 7, 8, 100.0, false, true,  { "15", "3.00", "97.3", "7/8" } },
    };

    open();

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.bpm) + " bpm at " + juce::String (row.ppq));
        hostAt (TestPlayHead::at (row.bpm, row.num, row.den, row.ppq, row.playing, row.recording));
        tick();

        EXPECT_EQ (texts(), juce::StringArray (row.shown[0], row.shown[1], row.shown[2], row.shown[3]));
        EXPECT_EQ (display->playLabel->findColour (juce::Label::backgroundColourId),
                   juce::Colour (row.playing ? 0xff48a448 : 0xff004700));
        EXPECT_EQ (display->recordLabel->findColour (juce::Label::backgroundColourId),
                   juce::Colour (row.recording ? 0xffff4848 : 0xff630000));
    }
}

TEST_F (BPMDisplayTest, WithoutAPositionShowsTheDefaultAndLeavesTheDelays)
{
    // A value away from the default makes a write to the left delay visible; the right one stays
    // at its default of 500.
    HostDriver::setParameter (processor, P::delayTimeLeftId, 321.0f);
    open();
    hostAt ({});
    tick();

    EXPECT_EQ (texts(), juce::StringArray ("1", "1.00", "120.0", "4/4"));
    EXPECT_EQ (display->playLabel->findColour (juce::Label::backgroundColourId), juce::Colour (0xff004700));
    EXPECT_EQ (display->recordLabel->findColour (juce::Label::backgroundColourId), juce::Colour (0xff630000));
    EXPECT_EQ (delayMs (P::delayTimeLeftId), 321.0f);
    EXPECT_EQ (delayMs (P::delayTimeRightId), 500.0f);
}

TEST_F (BPMDisplayTest, ATempoChangeReachesBothControlsLeftFirstAndOnlyOnce)
{
    // Coming before open(), this block makes 120 the tempo that later changes are measured from.
    hostAt (TestPlayHead::at (120.0));
    open();

    // Records slider names in the order of their callbacks, so the comparison catches a wrong
    // order and a repeated callback alike.
    struct Order : juce::Slider::Listener
    {
        void sliderValueChanged (juce::Slider* s) override    { heard.add (s->getName()); }
        juce::StringArray heard;
    } order;

    left.setName ("left");
    right.setName ("right");
    left.addListener (&order);
    right.addListener (&order);

    hostAt (TestPlayHead::at (90.0));
    tick();
    EXPECT_EQ (order.heard, juce::StringArray ("left", "right"));
    // 500 * 120 / 90 = 666.67, rounded to the slider's step of 0.1.
    EXPECT_NEAR (delayMs (P::delayTimeLeftId), 666.7f, 1.0e-3f);
    EXPECT_NEAR (delayMs (P::delayTimeRightId), 666.7f, 1.0e-3f);
    EXPECT_EQ (display->getLastBpm(), 90.0);

    // The same tempo at later ticks passes nothing on: a time set by hand stays.
    HostDriver::setParameter (processor, P::delayTimeLeftId, 700.0f);
    order.heard.clear();
    // The display has to hold back an unchanged tempo itself: a control that is given the same
    // tempo again goes back to its base delay, which would undo the 700.
    tick();
    tick();
    EXPECT_TRUE (order.heard.isEmpty());
    EXPECT_EQ (delayMs (P::delayTimeLeftId), 700.0f);

    hostAt (TestPlayHead::at (128.0));
    tick();
    EXPECT_NEAR (delayMs (P::delayTimeRightId), 468.8f, 1.0e-3f);     // 666.67 × 90 / 128 = 468.75

    // The listener is local and dies before the sliders, which belong to the fixture, so it must
    // be removed here.
    left.removeListener (&order);
    right.removeListener (&order);
}

TEST_F (BPMDisplayTest, OpeningTakesTheProjectAsItIsAtTheHostsTempo)
{
    // A project saved with 300 ms at 100 bpm, its window opened while the host plays at 100.
    HostDriver::setParameter (processor, P::delayTimeLeftId, 300.0f);
    hostAt (TestPlayHead::at (100.0, 4, 4, 0.0, true));
    open();
    // Had the display started from 120 instead, the first tick would have taken 100 as a change
    // and stretched the delay to 300 * 120 / 100 = 360.
    EXPECT_EQ (display->getLastBpm(), 100.0);
    EXPECT_EQ (left.getCurrentBpm(), 100.0);
    EXPECT_EQ (left.getBaseDelayMs(), 300.0);

    tick();
    tick();
    EXPECT_EQ (delayMs (P::delayTimeLeftId), 300.0f) << "opening the window changes nothing";
    EXPECT_EQ (delayMs (P::delayTimeRightId), 500.0f);

    // A tempo change after that keeps the delays' lengths in beats.
    hostAt (TestPlayHead::at (50.0));
    tick();
    // Half the tempo doubles both times: 300 * 100 / 50 = 600.
    EXPECT_EQ (delayMs (P::delayTimeLeftId), 600.0f);
    EXPECT_EQ (delayMs (P::delayTimeRightId), 1000.0f);
}

TEST_F (BPMDisplayTest, TempoOfZeroOrNotANumberLeavesTheDelays)
{
    hostAt (TestPlayHead::at (120.0));
    open();

    for (auto bpm : { 0.0, -60.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        SCOPED_TRACE (bpm);
        hostAt (TestPlayHead::at (bpm));
        tick();
        EXPECT_EQ (delayMs (P::delayTimeLeftId), 500.0f);
        EXPECT_EQ (delayMs (P::delayTimeRightId), 500.0f);
        EXPECT_EQ (display->bpmLabel->getText(), "-");
        // Keeping the last usable tempo is what lets the next one rescale. If 0 or NaN were stored
        // here, the ratio for the following change would be lost.
        EXPECT_EQ (display->getLastBpm(), 120.0);
    }

    // The next real tempo rescales from the last real one.
    hostAt (TestPlayHead::at (60.0));
    tick();
    // 500 * 120 / 60 = 1000, measured from 120 across all four unusable tempos.
    EXPECT_EQ (delayMs (P::delayTimeLeftId), 1000.0f);
}

TEST_F (BPMDisplayTest, ATimeSignatureOfZeroShowsAsReportedAndANumeratorOfZeroShowsNoBarOrBeat)
{
    // The signature shows both numbers as the host reports them; a bar is
    // counted in quarter notes by the numerator alone, so only a numerator
    // of 0 leaves bar and beat undefined.
    open();

    hostAt (TestPlayHead::at (120.0, 0, 4, 9.5));
    tick();
    EXPECT_EQ (texts(), juce::StringArray ("-", "-", "120.0", "0/4"));

    hostAt (TestPlayHead::at (120.0, 4, 0, 9.5));
    tick();
    EXPECT_EQ (texts(), juce::StringArray ("3", "2.50", "120.0", "4/0"));
}

// The text functions are static, so these cases need neither a processor nor a display.
TEST (BPMDisplayText, BarAndBeatCountQuarterNotesPerNumerator)
{
    EXPECT_EQ (BPMDisplay::barText (0.0, 4), "1");
    EXPECT_EQ (BPMDisplay::beatText (0.0, 4), "1.00");
    // The bar changes exactly at the multiple: 3.999 / 4 rounds down to 0 and shows 1, while 4.0 /
    // 4 is 1 and shows 2.
    EXPECT_EQ (BPMDisplay::barText (3.999, 4), "1");
    EXPECT_EQ (BPMDisplay::barText (4.0, 4), "2");
    // The remainder of 5.5 by 3 is 2.5, and beats count from one.
    EXPECT_EQ (BPMDisplay::beatText (5.5, 3), "3.50");
    EXPECT_EQ (BPMDisplay::barText (-1.0, 0), "-");
    EXPECT_EQ (BPMDisplay::barText (-1.0, -3), "-");
    EXPECT_EQ (BPMDisplay::barText (std::numeric_limits<double>::quiet_NaN(), 4), "-");
    EXPECT_EQ (BPMDisplay::beatText (std::numeric_limits<double>::infinity(), 4), "-");
    // Finite, but the bar number would not fit an integer, so it must show a dash like NaN does.
    EXPECT_EQ (BPMDisplay::barText (1.0e300, 4), "-");
    EXPECT_EQ (BPMDisplay::tempoText (120.0), "120.0");
    EXPECT_EQ (BPMDisplay::tempoText (0.0), "-");
    EXPECT_EQ (BPMDisplay::timeSignatureText (12, 16), "12/16");
    EXPECT_EQ (BPMDisplay::timeSignatureText (4, 0), "4/0");
    EXPECT_EQ (BPMDisplay::timeSignatureText (0, 4), "0/4");
}

} // namespace velmora::test
