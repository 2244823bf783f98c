/*
 * Checks the gain reduction meter on two levels: the plain rules for colour and recovery, called
 * with numbers, and the component itself, ticked by hand. The fixture puts a linear gain into the
 * processor and calls the meter's timer callback, which polls it. The tests then read the
 * displayed and held gains, or render the meter and compare single pixels. The bar and the hold
 * line move on ticks, so a tick has to come before a render that checks them, while the clip flags
 * show on the next painting. Expected rows come from the scale arithmetic repeated here, not from
 * the meter.
 */
#include "support/PixelChecks.h"
#include "support/RepaintProbe.h"

#include "dynamics/editor/GainReductionMeter.h"
#include "dynamics/editor/GainReductionRules.h"
#include "dynamics/editor/MeterColours.h"

#include "SiboAudioProcessor.h"
#include "support/HostDriver.h"
#include "support/DynamicsTimer.h"

using namespace velmora;
using velmora::test::pixelIs;
using velmora::test::lineOver;
using velmora::test::over;

namespace velmora::test::gainReductionMeter
{

namespace
{
    const juce::Colour black { 0xff000000 }, white { 0xffffffff }, red { 0xffff0000 };
    const juce::Colour orange { 0xffffa500 }, yellow { 0xffffff00 }, green { 0xff008000 };

    // Inverse of 20 * log10 (gain): -20 dB gives 0.1 and 0 dB gives 1.0.
    double gainOf (double decibels)    { return std::pow (10.0, decibels * 0.05); }

    // The editors' 56 x 170 meter from -15 dB to +1.25 dB.
    constexpr double height = 170.0, px = height / 16.25;
    // Rows count downwards from the top, so less reduction lies higher: -6 dB is 9 dB above the
    // bottom, 170 - 9 * 10.46 = 75.85.
    double yOf (double db)    { return height - (db + 15.0) * px; }

    class GainReductionMeterTest : public ::testing::Test
    {
    protected:
        GainReductionMeterTest()
        {
            // Only the size matters to the pixel checks, whose coordinates are the meter's own: x
            // 0 to 55, y 0 to 169.
            meter.setBounds (162, 52, 56, 170);
        }

        // Each pass is one timer tick that polls the same gain, so a larger count lets the bar and
        // the hold line recover further towards it.
        void tickWithGain (double gain, int times = 1)
        {
            processor.meterGain = gain;

            for (int i = 0; i < times; ++i)
                meter.timerCallback();
        }

        // Declared before the meter, which is built from it and therefore has to be destroyed
        // first.
        SiboAudioProcessor processor;
        GainReductionMeter<SiboAudioProcessor> meter { processor, -15.0, 1.25 };
    };
}

//==============================================================================
TEST (GainReductionRulesTest, ColourThresholdsAreStrict)
{
    struct Case { double gain; juce::Colour colour; };

    // The limits 10^(dB × 0.05), each a colour of its own only strictly below it.
    const auto limit = [] (double db) { return std::pow (10.0, db * 0.05); };
    // The double next below g. Checked together with g itself, it pins each colour change to a
    // single step, so neither a rounded limit nor a <= in place of < would pass.
    const auto below = [] (double g) { return std::nextafter (g, 0.0); };

    for (const auto& c : { Case { 0.0, red },
                           Case { 0.1, red },
                           Case { 0.2511886, red },
                           Case { below (limit (-12.0)), red },
                           Case { limit (-12.0), orange },
                           Case { 0.2511887, orange },
                           Case { below (limit (-9.0)), orange },
                           Case { limit (-9.0), yellow },
                           Case { 0.5, yellow },
                           Case { 0.5011872, yellow },
                           Case { below (limit (-6.0)), yellow },
                           Case { limit (-6.0), green },
                           Case { 0.5011873, green },
                           Case { 1.0, green },
                           Case { 2.0, green } })
        EXPECT_EQ (gainReductionRules::barColour (c.gain), c.colour) << c.gain;
}

TEST (GainReductionRulesTest, FollowsMoreReductionAtOnceAndRecoversByTheFactor)
{
    EXPECT_EQ (gainReductionRules::follow (0.2, 0.8, 1.1), 0.2);
    EXPECT_DOUBLE_EQ (gainReductionRules::follow (0.9, 0.5, 1.1), 0.55);
    EXPECT_EQ (gainReductionRules::follow (0.52, 0.5, 1.1), 0.52);
    EXPECT_DOUBLE_EQ (gainReductionRules::follow (1.0, 0.5, 1.02), 0.51);
}

//==============================================================================
TEST_F (GainReductionMeterTest, ScaleOfTheEditorsMeter)
{
    const auto scale = meter.meterScale();

    // 170 pixels over 16.25 dB. The 1.25 dB above zero leave 13.08 pixels at the top, enough for
    // the six rows of the clip marks.
    EXPECT_NEAR (scale.pixelsPerDb(), 10.461538, 1e-6);
    EXPECT_NEAR (scale.yOf (0.0), 13.08, 0.005);
    EXPECT_NEAR (scale.yOf (-3.0), 44.46, 0.005);
    EXPECT_NEAR (scale.yOf (-6.0), 75.85, 0.005);
    EXPECT_NEAR (scale.yOf (-9.0), 107.23, 0.005);
    EXPECT_NEAR (scale.yOf (-12.0), 138.62, 0.005);
    EXPECT_NEAR (scale.yOf (-15.0), 170.0, 1e-9);
    EXPECT_TRUE (meter.isOpaque());
    EXPECT_EQ (meter.getNumChannels(), 2);
}

// Recovery from 0.25 to 1.0 is a factor of 4. For the bar, ln 4 / ln 1.1 = 14.5, so 15 ticks. For
// the hold line, ln 4 / ln 1.02 = 70.005: after 70 ticks it still stands at about 0.9999, and the
// 71st brings it to 1.0.
TEST_F (GainReductionMeterTest, BarRecoversInFifteenTicksAndHoldLineInSeventyOne)
{
    tickWithGain (0.25);
    // The tick counts below hold only for a start at exactly 0.25.
    ASSERT_EQ (meter.getDisplayedGain(), 0.25);
    ASSERT_EQ (meter.getHoldGain(), 0.25);

    processor.meterGain = 1.0;
    int barTicks = 0, holdTicks = 0;

    for (int tick = 1; tick <= 100; ++tick)
    {
        const auto previousBar = meter.getDisplayedGain(), previousHold = meter.getHoldGain();
        meter.timerCallback();

        // The small allowance covers rounding in the product; a larger step would mean that the
        // gain recovers faster than its factor permits.
        EXPECT_LE (meter.getDisplayedGain(), previousBar * 1.1 + 1e-15);
        EXPECT_LE (meter.getHoldGain(), previousHold * 1.02 + 1e-15);

        // Zero means not reached yet, so only the first tick at 1.0 is recorded. The exact
        // comparison works because the last step is cut off at the polled gain.
        if (barTicks == 0 && meter.getDisplayedGain() == 1.0)   barTicks = tick;
        if (holdTicks == 0 && meter.getHoldGain() == 1.0)       holdTicks = tick;
    }

    EXPECT_EQ (barTicks, 15);
    EXPECT_EQ (holdTicks, 71);
}

TEST_F (GainReductionMeterTest, MoreReductionIsShownAtOnce)
{
    tickWithGain (0.8, 3);
    tickWithGain (0.3);
    EXPECT_EQ (meter.getDisplayedGain(), 0.3);
    EXPECT_EQ (meter.getHoldGain(), 0.3);
    EXPECT_TRUE (meter.hasValueChanged());
}

TEST_F (GainReductionMeterTest, GainBelowTheScaleOrNotANumberIsShownAtTheBottom)
{
    // The bottom of the scale as a gain: -15 dB * 0.05 = -0.75, so about 0.178.
    const auto minGain = std::pow (10.0, -0.75);

    // Zero and negative gains have no decibel value and NaN fails every ordered comparison, so
    // each needs to end at the lower limit rather than reach the drawing.
    for (auto gain : { 0.1, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN() })
    {
        tickWithGain (gain);
        EXPECT_NEAR (meter.getDisplayedGain(), minGain, 1e-12) << gain;
        EXPECT_NEAR (meter.getHoldGain(), minGain, 1e-12) << gain;
    }
}

// The bar is painted only when the last tick changed the displayed gain; the hold line is painted
// either way. The same gain polled twice therefore gives two different images.
TEST_F (GainReductionMeterTest, SteadyGainDrawsOnlyTheHoldLineFromTheSecondTick)
{
    tickWithGain (0.5);
    EXPECT_TRUE (meter.hasValueChanged());

    auto image = velmora::test::render (meter);
    const auto barBottom = yOf (-6.0206);    // 0.5 is -6.02 dB: 76.06

    // Yellow bar from the 0 dB line down to -6.02 dB, 8 pixels in from each side.
    for (int y : { 15, 40, 74 })
    {
        // Rows 15, 40 and 74 keep clear of the scale ticks at 44.46 and 75.85, which would colour
        // x 48.
        EXPECT_TRUE (pixelIs (image, 8, y, yellow)) << y;
        EXPECT_TRUE (pixelIs (image, 28, y, yellow)) << y;
        EXPECT_TRUE (pixelIs (image, 47, y, yellow)) << y;
        EXPECT_TRUE (pixelIs (image, 48, y, black)) << y;
    }

    EXPECT_TRUE (pixelIs (image, 28, 12, black)) << "above the 0 dB line";
    EXPECT_TRUE (pixelIs (image, 28, 13, over (yellow.withAlpha (0.92f), black), 3)) << "the bar starts at 13.08";
    EXPECT_TRUE (pixelIs (image, 28, 78, black)) << "below the bar";
    EXPECT_TRUE (pixelIs (image, 28, (int) barBottom, lineOver (white, barBottom, (int) barBottom, black), 3)) << "hold line";

    tickWithGain (0.5);
    EXPECT_FALSE (meter.hasValueChanged());

    image = velmora::test::render (meter);
    EXPECT_TRUE (pixelIs (image, 28, 40, black)) << "no bar for a steady gain";
    EXPECT_TRUE (pixelIs (image, 28, (int) barBottom, lineOver (white, barBottom, (int) barBottom, black), 3))
        << "the hold line stays";
}

// At 0 dB the bar would have no height. The hold line starts at 13.08, so it covers 92 % of row 13
// and the remaining 8 % falls on row 14.
TEST_F (GainReductionMeterTest, UnityGainShowsTheHoldLineOnTheZeroLineAndNoBar)
{
    tickWithGain (1.0, 2);
    const auto image = velmora::test::render (meter);
    const auto zeroY = yOf (0.0);

    EXPECT_TRUE (pixelIs (image, 28, 13, lineOver (white, zeroY, 13, black), 3));
    EXPECT_TRUE (pixelIs (image, 28, 14, lineOver (white, zeroY, 14, black), 3));
    EXPECT_TRUE (pixelIs (image, 28, 30, black));
}

// A gain of 0.1 is -20 dB, limited to -15 dB at y = 170. Even the last row, 169, stays red.
TEST_F (GainReductionMeterTest, GainBelowTheScaleIsARedBarToTheBottomEdge)
{
    tickWithGain (0.1);
    const auto image = velmora::test::render (meter);

    for (int y : { 20, 100, 165, 169 })
        EXPECT_TRUE (pixelIs (image, 28, y, red)) << y;

    EXPECT_TRUE (pixelIs (image, 6, 100, black));
}

// Row 20 lies inside every bar tested: the shortest, for -2 dB, reaches down to y = 34. Gains
// exactly on a limit take the colour of the smaller reduction, so -12 dB is orange and not red.
TEST_F (GainReductionMeterTest, BarTakesItsColourByTheDisplayedGain)
{
    struct Case { double gain; juce::Colour colour; };

    for (const auto& c : { Case { gainOf (-12.0), orange }, Case { gainOf (-13.0), red },
                           Case { gainOf (-9.0), yellow }, Case { gainOf (-10.0), orange },
                           Case { gainOf (-6.0), green }, Case { gainOf (-7.0), yellow },
                           Case { gainOf (-2.0), green } })
    {
        // Brings the bar back to 1.0 between cases; from -13 dB that takes 16 ticks. Without it,
        // -9 dB after -13 dB would be shown as 0.224 * 1.1 = 0.246, still red.
        tickWithGain (1.0, 20);
        tickWithGain (c.gain);

        EXPECT_TRUE (pixelIs (velmora::test::render (meter), 28, 20, c.colour)) << c.gain;
    }
}

TEST_F (GainReductionMeterTest, TicksAtMinusThreeSixNineAndTwelveOnBothSides)
{
    tickWithGain (1.0, 2);
    const auto image = velmora::test::render (meter);

    struct Case { double db; juce::Colour colour; };

    for (const auto& c : { Case { -3.0, green }, Case { -6.0, yellow }, Case { -9.0, orange }, Case { -12.0, red } })
    {
        const auto y = yOf (c.db);

        // The ticks start at fractional positions, so each spreads over two rows: at 44.46, 54 %
        // falls on row 44 and 46 % on row 45.
        for (int row : { (int) y, (int) y + 1 })
        {
            const auto expected = lineOver (c.colour, y, row, black);

            for (int x : { 0, 7, 48, 55 })
                EXPECT_TRUE (pixelIs (image, x, row, expected, 3)) << c.db << " dB, x " << x << ", row " << row;

            EXPECT_TRUE (pixelIs (image, 8, row, black));
            EXPECT_TRUE (pixelIs (image, 47, row, black));
        }
    }
}

// Each channel's mark fills its half of the 56 pixels less one pixel at either side: x 1 to 26 for
// channel 0 and x 29 to 54 for channel 1.
TEST_F (GainReductionMeterTest, ClipMarkPerInputChannelThatClippedAfterTheGainStage)
{
    processor.postGainClip[1] = true;
    tickWithGain (1.0);
    auto image = velmora::test::render (meter);

    for (int y = 0; y < 6; ++y)
    {
        EXPECT_TRUE (pixelIs (image, 29, y, red));
        EXPECT_TRUE (pixelIs (image, 54, y, red));
        EXPECT_TRUE (pixelIs (image, 28, y, black));
        EXPECT_TRUE (pixelIs (image, 10, y, black)) << "channel 0 did not clip";
    }

    EXPECT_TRUE (pixelIs (image, 40, 6, black));

    // No tick follows, so the new mark can only come from painting.
    processor.postGainClip[0] = true;
    image = velmora::test::render (meter);
    EXPECT_TRUE (pixelIs (image, 1, 3, red));
    EXPECT_TRUE (pixelIs (image, 26, 3, red));
    EXPECT_TRUE (pixelIs (image, 0, 3, black));
    EXPECT_TRUE (pixelIs (image, 27, 3, black));
}

TEST (GainReductionMeterMono, SingleClipMarkSpansTheWidth)
{
    SiboAudioProcessor processor;
    // The channel count has to be set before the meter is built and asked for it.
    ASSERT_TRUE (velmora::test::prepareWithTimerByHand (processor, 1));

    GainReductionMeter<SiboAudioProcessor> meter (processor, -15.0, 1.25);
    meter.setBounds (0, 0, 56, 170);
    EXPECT_EQ (meter.getNumChannels(), 1);

    processor.postGainClip[0] = true;
    processor.postGainClip[1] = true;    // not an input channel of this layout
    const auto image = velmora::test::render (meter);

    EXPECT_TRUE (pixelIs (image, 1, 2, red));
    EXPECT_TRUE (pixelIs (image, 54, 2, red));
    EXPECT_TRUE (pixelIs (image, 0, 2, black));
    EXPECT_TRUE (pixelIs (image, 55, 2, black));
}

TEST_F (GainReductionMeterTest, RepaintsOnEveryTickWhateverTheGainDoes)
{
    // A tick from the running timer would add a repaint to the count.
    meter.stopTimer();    // ticked by hand
    velmora::test::RepaintProbe repaints (meter);
    repaints.take();

    // Steady, more reduction, steady, recovering, recovered and steady.
    for (auto gain : { 1.0, 1.0, 0.5, 0.5, 1.0, 1.0, 1.0 })
    {
        tickWithGain (gain);
        EXPECT_EQ (repaints.take(), 1) << "a tick polling " << gain;
    }

    // The hold line needs at most 36 ticks to recover from 0.5, so after 80 nothing is moving any
    // more.
    tickWithGain (1.0, 80);
    repaints.take();
    tickWithGain (1.0);
    EXPECT_EQ (repaints.take(), 1) << "long after the gain came to rest";
}

} // namespace velmora::test::gainReductionMeter
