/*
 * Tests a gain meter with a bar, a slower hold line, fixed scale ticks and clip marks, from its
 * plain rules up to its painted pixels. Most meter tests follow one path: a gain is written to the
 * processor, the timer callback is called by hand, and the displayed values or a rendered image
 * are compared. Expected positions come from a decibel scale worked out here separately, and rows
 * that a line covers in part are blended by their share. Whether the last tick changed the bar
 * decides if a bar is painted at all, so the number of ticks before an image matters.
 */
#include "support/PixelChecks.h"
#include "support/RepaintProbe.h"

#include "dynamics/editor/GainMeterDrawing.h"
#include "dynamics/editor/TransientBoostMeter.h"
#include "dynamics/editor/TransientBoostRules.h"

#include "ThumpaAudioProcessor.h"
#include "ZingoAudioProcessor.h"
#include "support/HostDriver.h"
#include "support/DynamicsTimer.h"

using namespace velmora;
using velmora::test::pixelIs;
using velmora::test::over;

namespace velmora::test::transientBoostMeter
{

namespace
{
    const juce::Colour black { 0xff000000 }, white { 0xffffffff }, red { 0xffff0000 };
    const juce::Colour violet { 0xffee82ee }, purple { 0xff800080 }, blue { 0xff0000ff };

    // Valid for gains above 0 only. A gain of 1.0 gives 0 dB and 2.0 gives about 6.02 dB.
    double dbOf (double gain)          { return 20.0 * std::log10 (gain); }

    // The editors' 56 x 170 meter from -0.5 dB to +6.5 dB.
    constexpr double height = 170.0, px = height / 7.0;
    // Rows count downwards from the top, so a higher gain has a smaller y. For 0 dB: 170 - 0.5 x
    // 24.2857 = 157.857.
    double yOf (double db)    { return height - (db + 0.5) * px; }

    /** The colour of a row that a one-pixel line from y to y + 1 crosses. */
    juce::Colour lineOver (juce::Colour line, double y, int row, juce::Colour below)
    {
        // The share of the row that lies under the line. For y = 157.857, row 157 gets 158 -
        // 157.857 = 0.143 and row 158 gets the other 0.857; a row that the line misses is clamped
        // to 0.
        const auto coverage = juce::jmax (0.0, juce::jmin (y + 1.0, row + 1.0) - juce::jmax (y, (double) row));
        return over (line.withAlpha ((float) coverage), below);
    }

    const auto& boost = transientBoostRules::boostThresholds();
    const auto& expansion = transientBoostRules::expansionThresholds();

    /** A meter of the booster's editor (or with the expander's colours) on a
        processor whose clock is stopped: the tests tick it by hand.
    */
    template <class Processor>
    struct MeterOn
    {
        // The channel count goes to the processor's preparation, and the meter is built afterwards
        // because the tests expect its clip marks to match that layout.
        explicit MeterOn (const transientBoostRules::BarThresholds& thresholds, int channels = 2)
        {
            // Kept in a member for the test to assert on, since GoogleTest's fatal assertions
            // cannot be used in a constructor.
            prepared = velmora::test::prepareWithTimerByHand (processor, channels);
            meter = std::make_unique<TransientBoostMeter> (processor, thresholds);
            // Without this the meter's own timer could add ticks between the counted ones and
            // shift the expected falls.
            meter->stopTimer();
            // The height must stay equal to the constant above, or yOf() no longer matches the
            // painted rows.
            meter->setBounds (152, 52, 56, 170);
        }

        void tickWithGain (double gain, int times = 1)
        {
            // The gain is stored before the first callback, because each tick polls it. With more
            // than one tick the later ones see a steady gain.
            processor.meterGain = gain;

            for (int i = 0; i < times; ++i)
                meter->timerCallback();
        }

        juce::Image image()    { return velmora::test::render (*meter); }

        // Declared before the meter and so destroyed after it, as the meter is built on a
        // reference to this processor.
        Processor processor;
        bool prepared = false;
        std::unique_ptr<TransientBoostMeter> meter;
    };

    using ThumpaMeter = MeterOn<ThumpaAudioProcessor>;
    using ZingoMeter = MeterOn<ZingoAudioProcessor>;
}

//==============================================================================
TEST (TransientBoostRulesTest, ScaleOfTheEditorsMeter)
{
    // The ends of the scale as gains: -0.5 dB is 10^(-0.5/20) = 0.944 and +6.5 dB is 10^(6.5/20) =
    // 2.113.
    EXPECT_DOUBLE_EQ (transientBoostRules::minGain(), 0.94406087628592339);
    EXPECT_DOUBLE_EQ (transientBoostRules::maxGain(), 2.1134890398366468);

    const auto scale = gainMeterDrawing::scaleBetween (170.0, transientBoostRules::minGain(), transientBoostRules::maxGain());

    struct Case { double db, y; };

    for (const auto& c : { Case { 0.0, 157.857 }, Case { 1.5, 121.43 }, Case { 3.0, 85.0 }, Case { 4.5, 48.57 },
                           Case { 6.0, 12.14 }, Case { 6.5, 0.0 }, Case { -0.5, 170.0 } })
        EXPECT_NEAR (scale.yOf (c.db), c.y, 0.005) << c.db << " dB";

    // The range of 7 dB is spread over 170 pixels, and 170 / 7 = 24.2857.
    EXPECT_NEAR (scale.pixelsPerDb(), 24.285714, 1e-6);
}

TEST (TransientBoostRulesTest, ColourThresholdsOfBothProductsAreStrict)
{
    struct Case { double gain; const transientBoostRules::BarThresholds& thresholds; juce::Colour colour; };

    // Gives the next larger double, so each threshold is tested at its exact value and one step
    // above it. At the value itself the lower colour still applies.
    const auto above = [] (double g) { return std::nextafter (g, 10.0); };

    const Case cases[] {
        // The booster's: +5.5, +4.5 and +3 dB.
        { 1.9, boost, white }, { 1.7, boost, violet }, { 1.5, boost, purple }, { 1.4, boost, blue },
        { std::pow (10.0, 0.275), boost, violet }, { above (std::pow (10.0, 0.275)), boost, white },
        { std::pow (10.0, 0.225), boost, purple }, { above (std::pow (10.0, 0.225)), boost, violet },
        { std::pow (10.0, 0.15000000000000002), boost, blue }, { above (std::pow (10.0, 0.15000000000000002)), boost, purple },
        { 1.0, boost, blue }, { 0.5, boost, blue }, { 4.0, boost, white },

        // The expander's: +9, +6 and +3 dB.
        { 1.5, expansion, purple }, { 1.9, expansion, purple }, { 2.0, expansion, violet }, { 3.0, expansion, white },
        { 1.4, expansion, blue }, { 1.7, expansion, purple },
        { std::pow (10.0, 0.45), expansion, violet }, { above (std::pow (10.0, 0.45)), expansion, white },
        { std::pow (10.0, 0.30000000000000004), expansion, purple }, { above (std::pow (10.0, 0.30000000000000004)), expansion, violet },
        { std::pow (10.0, 0.15000000000000002), expansion, blue }, { above (std::pow (10.0, 0.15000000000000002)), expansion, purple },
    };

    for (const auto& c : cases)
        EXPECT_EQ (transientBoostRules::barColour (c.gain, c.thresholds), c.colour)
            << c.gain << (&c.thresholds == &boost ? " (booster)" : " (expander)");
}

TEST (TransientBoostRulesTest, FollowsARiseAtOnceAndAFallByTheFactor)
{
    // The arguments are the new gain, the shown one and the fall factor. A rise is taken over
    // whole.
    EXPECT_EQ (transientBoostRules::follow (1.3, 1.0, 0.9), 1.3);
    // A fall goes no lower than the shown value times the factor: 1.3 x 0.9 = 1.17 is still above
    // the target 1.1, so 1.17 is shown.
    EXPECT_DOUBLE_EQ (transientBoostRules::follow (1.1, 1.3, 0.9), 1.17);
    // Here 1.17 would lie below the new gain of 1.25, so the fall stops at 1.25.
    EXPECT_EQ (transientBoostRules::follow (1.25, 1.3, 0.9), 1.25);
    EXPECT_DOUBLE_EQ (transientBoostRules::follow (1.1, 1.3, 0.98), 1.274);
}

//==============================================================================
TEST (TransientBoostMeterTest, OpaqueWithAClipMarkPerInputChannel)
{
    ThumpaMeter stereo (boost);
    ASSERT_TRUE (stereo.prepared);
    EXPECT_TRUE (stereo.meter->isOpaque());
    EXPECT_EQ (stereo.meter->getNumChannels(), 2);
    EXPECT_EQ (stereo.meter->getThresholds().white, boost.white);
    EXPECT_NEAR (stereo.meter->meterScale().yOf (0.0), 157.857, 0.001);

    // One channel and the other threshold set, to show that the meter takes both from what it was
    // built with and not from fixed values.
    ZingoMeter mono (expansion, 1);
    ASSERT_TRUE (mono.prepared);
    EXPECT_EQ (mono.meter->getNumChannels(), 1);
    EXPECT_EQ (mono.meter->getThresholds().white, expansion.white);
}

TEST (TransientBoostMeterTest, RepaintsOnlyWhileTheBarOrTheHoldLineFalls)
{
    ThumpaMeter m (boost);
    velmora::test::RepaintProbe repaints (*m.meter);
    // Drops the requests made while the meter was set up, so that the first step counts only its
    // own.
    repaints.take();

    // The changed flag follows the bar alone: in the sixth step the hold line still falls and
    // repaints while the flag is false.
    struct Step { double polled, bar, hold; bool changed; int repaints; };

    // From rest the first tick repaints; a rise and a steady gain ask for
    // nothing; the fall to 1.1 shows the bar at 1.3 x 0.9 and the hold line at
    // 1.3 x 0.98, and the hold line keeps falling (and repainting) after the bar has landed.
    const Step steps[] {
        { 1.0, 1.0,  1.0,              false, 1 },
        { 1.3, 1.3,  1.3,              true,  0 },
        { 1.3, 1.3,  1.3,              false, 0 },
        { 1.1, 1.17, 1.274,            true,  1 },
        { 1.1, 1.1,  1.24852,          true,  1 },
        { 1.1, 1.1,  1.2235496,        false, 1 },
        { 1.0, 1.0,  1.199078608,      true,  1 },
        { 1.2, 1.2,  1.2,              true,  0 },
    };

    for (const auto& s : steps)
    {
        m.tickWithGain (s.polled);
        SCOPED_TRACE (s.polled);
        EXPECT_NEAR (m.meter->getDisplayedGain(), s.bar, 1e-12);
        // The hold line's values are products of repeated falls, such as 1.274 x 0.98 = 1.24852,
        // hence a tolerance instead of equality.
        EXPECT_NEAR (m.meter->getHoldGain(), s.hold, 1e-9);
        EXPECT_EQ (m.meter->hasValueChanged(), s.changed);
        EXPECT_EQ (repaints.take(), s.repaints);
    }
}

TEST (TransientBoostMeterTest, AfterAPeakTheBarLandsInSixTicksAndTheHoldLineInThirty)
{
    ZingoMeter m (expansion);
    m.tickWithGain (1.8);

    int barTicks = 0, holdTicks = 0;

    for (int tick = 1; tick <= 40; ++tick)
    {
        // Both values are read before the tick, so that every single step can be checked against
        // the greatest fall allowed.
        const auto previousBar = m.meter->getDisplayedGain(), previousHold = m.meter->getHoldGain();
        m.tickWithGain (1.0);

        // The small margin absorbs rounding in the product; a fall that stops early at 1.0 also
        // meets the bound.
        EXPECT_GE (m.meter->getDisplayedGain(), previousBar * 0.9 - 1e-15);
        EXPECT_GE (m.meter->getHoldGain(), previousHold * 0.98 - 1e-15);

        // Records the first tick only. Exact equality is right here, since a finished fall takes
        // over the polled 1.0 itself and does not merely come close to it.
        if (barTicks == 0 && m.meter->getDisplayedGain() == 1.0)    barTicks = tick;
        if (holdTicks == 0 && m.meter->getHoldGain() == 1.0)        holdTicks = tick;
    }

    // The sixth product is 1.8 x 0.9^6 = 0.957, below the target, so that tick lands on 1.0.
    EXPECT_EQ (barTicks, 6);      // 1.8 x 0.9^n stays above 1.0 for five ticks
    EXPECT_EQ (holdTicks, 30);    // 1.8 x 0.98^n for 29
}

TEST (TransientBoostMeterTest, GainBelowTheScaleOrNotANumberIsShownAtTheBottom)
{
    ThumpaMeter m (boost);
    const auto minGain = std::pow (10.0, -0.025);

    for (auto gain : { 0.5, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN() })
    {
        // Enough ticks for the bar and the slower hold line to reach the bottom, so the gain that
        // follows can neither move them nor be hidden by a fall still under way.
        m.tickWithGain (minGain, 100);
        // Zero and negative gains have no finite level in decibels and a NaN fails every ordered
        // comparison, yet each must end at the lowest gain of the scale.
        m.tickWithGain (gain);
        EXPECT_NEAR (m.meter->getDisplayedGain(), minGain, 1e-15) << gain;
        EXPECT_NEAR (m.meter->getHoldGain(), minGain, 1e-15) << gain;
        EXPECT_FALSE (m.meter->hasValueChanged()) << gain;
    }
}

//==============================================================================
TEST (TransientBoostMeterTest, AtRestShowsTheHoldLineOnTheZeroLineTheTicksAndNoBar)
{
    ThumpaMeter m (boost);
    // Two ticks at the same gain, so the last one is no change and no bar is due.
    m.tickWithGain (1.0, 2);
    const auto image = m.image();
    const auto zeroY = yOf (0.0);

    EXPECT_TRUE (pixelIs (image, 28, 157, lineOver (white, zeroY, 157, black), 3));
    EXPECT_TRUE (pixelIs (image, 28, 158, lineOver (white, zeroY, 158, black), 3));
    EXPECT_TRUE (pixelIs (image, 0, 158, lineOver (white, zeroY, 158, black), 3));
    EXPECT_TRUE (pixelIs (image, 55, 158, lineOver (white, zeroY, 158, black), 3));

    // Column 28 is the middle of the meter, clear of the ticks at the sides, and these rows avoid
    // the hold line in rows 157 and 158.
    for (int y : { 2, 30, 100, 150, 165 })
        EXPECT_TRUE (pixelIs (image, 28, y, black)) << y;
}

TEST (TransientBoostMeterTest, TicksInBlueAndVioletOnBothSides)
{
    for (auto* thresholds : { &boost, &expansion })
    {
        ThumpaMeter m (*thresholds);
        m.tickWithGain (1.0, 2);
        const auto image = m.image();

        struct Case { double db; juce::Colour colour; };

        for (const auto& c : { Case { 1.5, blue }, Case { 3.0, blue }, Case { 4.5, violet }, Case { 6.0, violet } })
        {
            const auto y = yOf (c.db);

            // A line one pixel high touches at most two rows. At 3 dB, y is 85 but for rounding,
            // so one of the rows is fully covered and lineOver() expects almost nothing in the
            // other.
            for (int row : { (int) y, (int) y + 1 })
            {
                const auto expected = lineOver (c.colour, y, row, black);

                // These columns are the first and last of each tick: 0 to 7 on the left and 48 to
                // 55 on the right. Columns 8 and 47 just inside must stay black.
                for (int x : { 0, 7, 48, 55 })
                    EXPECT_TRUE (pixelIs (image, x, row, expected, 3)) << c.db << " dB, x " << x << ", row " << row;

                EXPECT_TRUE (pixelIs (image, 8, row, black));
                EXPECT_TRUE (pixelIs (image, 47, row, black));
            }
        }
    }
}

TEST (TransientBoostMeterTest, BarRisesFromTheZeroLineInTheColourOfItsGain)
{
    struct Case { double gain; const transientBoostRules::BarThresholds& thresholds; juce::Colour colour; };

    const Case cases[] {
        { 1.9, boost, white }, { 1.7, boost, violet }, { 1.5, boost, purple }, { 1.4, boost, blue },
        { 1.5, expansion, purple }, { 1.9, expansion, purple }, { 2.0, expansion, violet },
    };

    for (const auto& c : cases)
    {
        ThumpaMeter m (c.thresholds);
        // The tick at 1.0 comes first, so that the next one is a rise; the bar is painted only
        // when the last tick changed it.
        m.tickWithGain (1.0);
        m.tickWithGain (c.gain);
        ASSERT_TRUE (m.meter->hasValueChanged());

        const auto image = m.image();
        const auto top = yOf (dbOf (c.gain));
        SCOPED_TRACE (c.gain);

        // Inside the bar, 8 pixels in from each side, down to the 0 dB line.
        for (int y : { (int) top + 2, 120, 156 })
        {
            EXPECT_TRUE (pixelIs (image, 8, y, c.colour)) << y;
            EXPECT_TRUE (pixelIs (image, 47, y, c.colour)) << y;
        }

        // The row near the top is left out because a tick can cross it: at gain 2.0 the top is at
        // 11.64, and row 13 holds part of the 6 dB tick.
        for (int y : { 120, 156 })
        {
            EXPECT_TRUE (pixelIs (image, 7, y, black)) << y;
            EXPECT_TRUE (pixelIs (image, 48, y, black)) << y;
        }

        EXPECT_TRUE (pixelIs (image, 28, 160, black)) << "below the 0 dB line";
        EXPECT_TRUE (pixelIs (image, 28, (int) top - 2, black)) << "above the bar";
        // The top row is blended twice, first the bar over black and then the white line over
        // that. For gain 1.9 the top is at about 22.46, so each covers 0.54 of row 22.
        EXPECT_TRUE (pixelIs (image, 28, (int) top, lineOver (white, top, (int) top, over (c.colour.withAlpha ((float) ((int) top + 1 - top)), black)), 3))
            << "the hold line on the bar's top";
    }
}

TEST (TransientBoostMeterTest, SteadyGainDrawsOnlyTheHoldLine)
{
    ThumpaMeter m (boost);
    m.tickWithGain (1.5, 2);
    ASSERT_FALSE (m.meter->hasValueChanged());

    const auto image = m.image();
    // A gain of 1.5 is 3.52 dB, which puts the line near y = 72.3; a bar would reach from there
    // down through row 120.
    const auto holdY = yOf (dbOf (1.5));

    EXPECT_TRUE (pixelIs (image, 28, 120, black)) << "no bar for a gain that stays";
    EXPECT_TRUE (pixelIs (image, 28, (int) holdY, lineOver (white, holdY, (int) holdY, black), 3));
}

TEST (TransientBoostMeterTest, GainsUpToUnityDrawNoBar)
{
    for (auto gain : { 0.97, 1.0 })
    {
        ThumpaMeter m (boost);
        // Starting from the bottom makes both gains a rise, so a missing bar is due to the gain
        // and not to an unchanged value.
        m.tickWithGain (0.5, 2);    // at the bottom of the scale
        m.tickWithGain (gain);
        ASSERT_TRUE (m.meter->hasValueChanged());
        ASSERT_EQ (m.meter->getDisplayedGain(), gain);

        const auto image = m.image();

        // Chosen to miss the hold line, which is at about 164.3 for gain 0.97 and at 157.9 for
        // 1.0. A bar drawn downwards for 0.97 would show in rows 159 and 162.
        for (int y : { 150, 159, 162, 168 })
            EXPECT_TRUE (pixelIs (image, 28, y, black)) << gain << ", row " << y;
    }
}

TEST (TransientBoostMeterTest, GainAboveTheScaleReachesPastTheTopEdge)
{
    // Read mode can publish up to 3.0; an infinite gain is above the scale too.
    for (auto* thresholds : { &boost, &expansion })
    {
        // 3.0 is about 9.5 dB, above the top of 6.5 dB and also above both white thresholds, so
        // one expected colour serves both sets.
        for (auto gain : { 3.0, std::numeric_limits<double>::infinity() })
        {
            ThumpaMeter m (*thresholds);
            m.tickWithGain (1.0);
            m.tickWithGain (gain);

            const auto image = m.image();

            for (int y : { 0, 1, 6, 80, 150 })
                EXPECT_TRUE (pixelIs (image, 28, y, white)) << gain << ", row " << y;

            EXPECT_TRUE (pixelIs (image, 28, 162, black)) << gain << ": below the 0 dB line";
        }
    }
}

TEST (TransientBoostMeterTest, ClipMarkPerInputChannelThatClippedAfterTheGainStage)
{
    ThumpaMeter m (boost);
    // Only the second channel is set, which shows that a mark belongs to its own channel and that
    // the first one's space stays empty.
    m.processor.postGainClip[1] = true;
    m.tickWithGain (1.0);
    auto image = m.image();

    // Each of the two channels has 56 / 2 = 28 pixels, and a mark leaves one free on either side:
    // 29 to 54 for channel 1. It is six rows high, so row 6 is black again.
    for (int y = 0; y < 6; ++y)
    {
        EXPECT_TRUE (pixelIs (image, 29, y, red));
        EXPECT_TRUE (pixelIs (image, 54, y, red));
        EXPECT_TRUE (pixelIs (image, 28, y, black));
        EXPECT_TRUE (pixelIs (image, 10, y, black)) << "channel 0 did not clip";
    }

    EXPECT_TRUE (pixelIs (image, 40, 6, black));

    m.processor.postGainClip[0] = true;
    // Rendered again without a tick: the flags are read while painting and not in the timer
    // callback.
    image = m.image();
    EXPECT_TRUE (pixelIs (image, 1, 3, red));
    EXPECT_TRUE (pixelIs (image, 26, 3, red));
    EXPECT_TRUE (pixelIs (image, 0, 3, black));
    EXPECT_TRUE (pixelIs (image, 27, 3, black));
}

TEST (TransientBoostMeterTest, MonoClipMarkSpansTheWidth)
{
    ZingoMeter m (expansion, 1);
    ASSERT_EQ (m.meter->getNumChannels(), 1);

    m.processor.postGainClip[0] = true;
    m.processor.postGainClip[1] = true;    // not an input channel of this layout
    const auto image = m.image();

    // With one channel the mark runs from 1 to 54. If the second flag counted, the width would be
    // split in two.
    EXPECT_TRUE (pixelIs (image, 1, 2, red));
    EXPECT_TRUE (pixelIs (image, 54, 2, red));
    EXPECT_TRUE (pixelIs (image, 0, 2, black));
    EXPECT_TRUE (pixelIs (image, 55, 2, black));
}

//==============================================================================
TEST (GainMeterDrawingTest, ClipMarksWithoutChannelsBeyondEightOrWithoutRoom)
{
    struct Case { int channel, numChannels; double width; juce::Rectangle<int> mark; };

    const Case cases[] {
        { 0, 2, 56.0,  { 1, 0, 26, 6 } },
        { 1, 2, 56.0,  { 29, 0, 26, 6 } },
        { 0, 1, 56.0,  { 1, 0, 54, 6 } },
        { 0, 0, 56.0,  {} },                  // no channel: no division by zero, no mark
        { 0, -1, 56.0, {} },
        { 7, 8, 56.0,  { 50, 0, 5, 6 } },
        { 0, 8, 20.0,  {} },                  // two pixels apart: nothing left of a mark
        { 0, 3, 0.0,   {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (gainMeterDrawing::clipMarkBounds (c.channel, c.numChannels, c.width), c.mark)
            << c.channel << " of " << c.numChannels << " in " << c.width;
}

TEST (GainMeterDrawingTest, BarIsEmptyWithoutHeightOrRoom)
{
    // The arguments are top, bottom and meter width. Eight pixels stay free on each side, so a
    // width of 56 leaves 40.
    EXPECT_EQ (gainMeterDrawing::barBounds (10.0, 50.0, 56.0), juce::Rectangle<float> (8.0f, 10.0f, 40.0f, 40.0f));
    EXPECT_TRUE (gainMeterDrawing::barBounds (50.0, 50.0, 56.0).isEmpty());
    // A bottom above the top would give a negative height; this and a NaN must come out as an
    // empty rectangle.
    EXPECT_TRUE (gainMeterDrawing::barBounds (50.0, 10.0, 56.0).isEmpty());
    EXPECT_TRUE (gainMeterDrawing::barBounds (std::numeric_limits<double>::quiet_NaN(), 10.0, 56.0).isEmpty());
    // At width 16 the two margins use up everything, and at 10 they would leave a negative width.
    EXPECT_TRUE (gainMeterDrawing::barBounds (10.0, 50.0, 16.0).isEmpty());
    EXPECT_TRUE (gainMeterDrawing::barBounds (10.0, 50.0, 10.0).isEmpty());
}

TEST (GainMeterDrawingTest, ClipMarksStopAtTheFramesEightChannels)
{
    ThumpaMeter m (boost);

    // Sets every flag the processor has, so a channel without a mark cannot be explained by a flag
    // left off.
    for (auto& clip : m.processor.postGainClip)
        clip = true;

    // Twelve channels asked for: spacing 10, marks only for the eight that exist.
    juce::Image image (juce::Image::ARGB, 120, 10, true);
    {
        juce::Graphics g (image);
        g.fillAll (black);
        gainMeterDrawing::paintClipMarks (g, m.processor, 12, 120.0);
    }

    for (int channel = 0; channel < 8; ++channel)
        EXPECT_TRUE (pixelIs (image, 1 + channel * 10 + 4, 3, red)) << channel;

    // A ninth mark would begin at 8 x 10 + 1 = 81, so from there to the right edge nothing may be
    // painted.
    for (int x = 81; x < 120; ++x)
        EXPECT_TRUE (pixelIs (image, x, 3, black)) << x;

    // No channels: nothing drawn.
    juce::Image none (juce::Image::ARGB, 56, 10, true);
    {
        juce::Graphics g (none);
        g.fillAll (black);
        gainMeterDrawing::paintClipMarks (g, m.processor, 0, 56.0);
    }

    for (int x = 0; x < 56; ++x)
        EXPECT_TRUE (pixelIs (none, x, 3, black)) << x;
}

} // namespace velmora::test::transientBoostMeter
