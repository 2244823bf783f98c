/*
 * Exercises a level meter through a processor's public level and clip fields: its fall rates, its
 * max hold label and the pixels it draws. The tests write gains into those fields, call
 * timerCallback by hand in place of elapsed time, then read decibel values, label text or a
 * rendered image. A fresh meter starts at +1 dB, so many tests first run enough ticks for the
 * bars, which lose about 0.915 dB a tick, and the slower peak lines, about 0.175 dB a tick, to
 * come down to the level under test. Expected pixels come from helpers that recompute the scale
 * and gradient separately.
 */
#include "HeldMouseButton.h"
#include "support/PixelChecks.h"
#include "support/RepaintProbe.h"

#include "dynamics/editor/MeterColours.h"
#include "dynamics/editor/VUMeter.h"
#include "dynamics/editor/VUMeterRules.h"

#include "SiboAudioProcessor.h"

using namespace velmora;
using velmora::test::pixelIs;
using velmora::test::over;

namespace
{
    const juce::Colour black { 0xff000000 }, white { 0xffffffff }, red { 0xffff0000 };
    const juce::Colour green { 0xff008000 }, yellow { 0xffffff00 };

    // The processor's levels are linear gains, so decibel figures are converted here before they
    // are stored: -6.0 dB becomes about 0.501.
    double gainOf (double decibels)    { return std::pow (10.0, decibels / 20.0); }

    // One processor with an input and an output meter attached. The helpers tick and read the
    // input meter; a test that needs the output meter has to tick it itself.
    class VUMeterTest : public ::testing::Test
    {
    protected:
        VUMeterTest()
        {
            // A height of 130 leaves 110 rows for the bars under the 20-row label, which is the
            // geometry the pixel helpers further down assume.
            inputMeter.setBounds (22, 50, 56, 130);
            outputMeter.setBounds (302, 50, 56, 130);
        }

        // Relies on the label being the meter's first child. The reference cast throws
        // std::bad_cast if a component of another type sits there.
        juce::Label& labelOf (VUMeter<SiboAudioProcessor>& meter)
        {
            return dynamic_cast<juce::Label&> (*meter.getChildComponent (0));
        }

        // Calls the timer callback directly, so the number of steps is exact and does not depend
        // on the clock.
        void tick (int times = 1)
        {
            for (int i = 0; i < times; ++i)
                inputMeter.timerCallback();
        }

        // Takes a linear gain, not decibels, and leaves the output levels and the clip flags
        // alone.
        void setInputLevels (double level)
        {
            processor.inputLevel[0] = level;
            processor.inputLevel[1] = level;
        }

        juce::String labelText()      { return labelOf (inputMeter).getText(); }
        juce::Colour labelColour()    { return labelOf (inputMeter).findColour (juce::Label::textColourId); }

        // Must stay declared before the meters: they are constructed from it, and members are
        // destroyed in reverse order, so it outlives them.
        SiboAudioProcessor processor;
        // The second argument picks the side to read: 0 for the input levels, 1 for the output
        // levels.
        VUMeter<SiboAudioProcessor> inputMeter { processor.getTotalNumInputChannels(), 0, processor };
        VUMeter<SiboAudioProcessor> outputMeter { processor.getTotalNumOutputChannels(), 1, processor };
    };
}

//==============================================================================
TEST (VUMeterRulesTest, StepsPerTick)
{
    // A bar falls by a tenth in gain, 20 * log10 (0.9) = -0.9151498 dB, and a peak line by a
    // fiftieth, 20 * log10 (0.98) = -0.1754785 dB. The second start value for each shows that the
    // step in decibels is the same wherever it starts.
    EXPECT_NEAR (vuMeterRules::releasedLevelDb (1.0), 0.0848502, 1e-6);
    EXPECT_NEAR (vuMeterRules::releasedLevelDb (-10.0), -10.9151498, 1e-6);
    EXPECT_NEAR (vuMeterRules::fallenPeakDb (1.0), 0.8245215, 1e-6);
    EXPECT_NEAR (vuMeterRules::fallenPeakDb (-20.0), -20.1754785, 1e-6);
}

TEST (VUMeterRulesTest, MaxHoldTextAndColour)
{
    // The rows close to zero fix where red begins. -0.001 dB rounds to "-0.00 dB" but stays black,
    // while exactly 0.0 is already red, so the colour follows the value and not the rounded text.
    struct Case { double db; const char* text; juce::uint32 colour; };

    for (const auto& c : { Case { -30.0, "-30.00 dB", 0xff000000 },
                           Case { -6.0206, "-6.02 dB", 0xff000000 },
                           Case { -0.001, "-0.00 dB", 0xff000000 },
                           Case { 0.0, "+0.00 dB", 0xffff0000 },
                           Case { 0.0848502, "+0.08 dB", 0xffff0000 } })
    {
        EXPECT_EQ (vuMeterRules::maxHoldText (c.db), c.text);
        EXPECT_EQ (vuMeterRules::maxHoldTextColour (c.db), juce::Colour (c.colour)) << c.db;
    }
}

TEST (VUMeterRulesTest, BarGradientRunsRedYellowGreenOverTheTopSixTenths)
{
    // For a height of 110 the gradient ends at 0.6 * 110 = 66. Positions are fractions of that
    // length, so yellow at 0.6 lies at 39.6, which is 0.36 of the whole height.
    const auto gradient = vuMeterRules::barGradient (110.0);

    EXPECT_EQ (gradient.getNumColours(), 3);
    EXPECT_EQ (gradient.point1, juce::Point<float> (0.0f, 0.0f));
    EXPECT_EQ (gradient.point2, juce::Point<float> (0.0f, 66.0f));
    EXPECT_FALSE (gradient.isRadial);
    EXPECT_EQ (gradient.getColourAtPosition (0.0), red);
    EXPECT_EQ (gradient.getColourAtPosition (0.6), yellow);
    EXPECT_EQ (gradient.getColourAtPosition (1.0), green);

    // The background uses the same colours at alpha 51, a fifth of 255. Putting the alpha back to
    // 255 must give the bar's colours exactly.
    const auto faded = vuMeterRules::fadedBackground (110.0);
    for (int i = 0; i < faded.getNumColours(); ++i)
    {
        EXPECT_EQ (faded.getColour (i).getAlpha(), 51);
        EXPECT_EQ (faded.getColour (i).withAlpha ((juce::uint8) 255), gradient.getColour (i));
    }
}

//==============================================================================
TEST_F (VUMeterTest, StartsWithTheResetLabelAndFullBars)
{
    auto& label = labelOf (inputMeter);

    EXPECT_EQ (label.getText(), "-30.00 dB");
    EXPECT_EQ (labelColour(), black);
    EXPECT_EQ (label.findColour (juce::Label::backgroundColourId), white);
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (label.getTooltip(), "Displays highest RMS or peak for all channels.\nDefaults to lowest meter level.\nClick to reset.");
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (0, 0, 56, 20));
    EXPECT_TRUE (inputMeter.isOpaque());
    EXPECT_EQ (inputMeter.getMaxHold(), -30.0);

    for (int ch = 0; ch < 2; ++ch)
    {
        // Bar and peak start at +1.0 dB, while the max hold already stands at the -30 dB floor.
        // That gap explains what the label does on the first tick.
        EXPECT_EQ (inputMeter.getLevelDb (ch), 1.0);
        EXPECT_EQ (inputMeter.getPeakDb (ch), 1.0);
    }
}

TEST_F (VUMeterTest, NewMeterWithoutSignalFallsToTheFloorAndResetsItsLabel)
{
    // The label jumps from -30 to +0.08 dB, the bar's level after its first fall. The peak line
    // stands higher, at 0.82 dB, so it is the bar that feeds the max hold.
    tick();
    EXPECT_NEAR (inputMeter.getLevelDb (0), 0.0848502, 1e-6) << "+1.0 dB falls 10 % in gain";
    EXPECT_NEAR (inputMeter.getPeakDb (0), 0.8245215, 1e-6);
    EXPECT_EQ (labelText(), "+0.08 dB");
    EXPECT_EQ (labelColour(), red);

    // After 33 ticks the bar is at 1 - 33 * 0.91515 = -29.20 dB, and after 34 at -30.11 dB. It may
    // pass the floor for one tick before it is set to exactly -30.
    tick (32);
    EXPECT_GT (inputMeter.getLevelDb (0), -30.0) << "33 ticks";
    tick();
    EXPECT_LE (inputMeter.getLevelDb (0), -30.0) << "the bar reaches the floor at tick 34";
    tick();
    EXPECT_EQ (inputMeter.getLevelDb (0), -30.0) << "and stays on it";

    // 35 ticks have run so far, so this brings the total to 176, where the peak line is at 1 - 176
    // * 0.17548 = -29.88 dB.
    tick (176 - 35);
    EXPECT_GT (inputMeter.getPeakDb (0), -30.0) << "176 ticks";
    EXPECT_EQ (labelText(), "+0.08 dB");
    EXPECT_EQ (labelColour(), red);

    // The fall of the peak line below -30 dB is what resets the max hold. The bar has been on the
    // floor since tick 35 without causing that.
    tick();
    EXPECT_LE (inputMeter.getPeakDb (0), -30.0) << "the peak line passes -30 dB at tick 177";
    EXPECT_EQ (labelText(), "-30.00 dB");
    EXPECT_EQ (labelColour(), black);
    EXPECT_EQ (inputMeter.getMaxHold(), -30.0);
}

TEST_F (VUMeterTest, SteadyLevelHoldsBarPeakAndLabelAfterAReset)
{
    // Runs the fresh meter until its label resets. Without this the +0.08 dB of the first tick
    // would stay in the label and hide the steady level.
    tick (177);
    ASSERT_EQ (labelText(), "-30.00 dB");

    setInputLevels (0.5);
    tick (60);

    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_NEAR (inputMeter.getLevelDb (ch), -6.0206, 1e-4);
        EXPECT_NEAR (inputMeter.getPeakDb (ch), -6.0206, 1e-4);
    }

    EXPECT_EQ (labelText(), "-6.02 dB");
    EXPECT_EQ (labelColour(), black);
}

TEST_F (VUMeterTest, LabelOfANewMeterKeepsItsFirstTickWithoutAReset)
{
    // The peak line settles at -6.02 dB and so does not reach -30 dB, the point where the label
    // would reset. The higher first value therefore stays.
    setInputLevels (0.5);
    tick (100);
    EXPECT_EQ (labelText(), "+0.08 dB");
}

TEST_F (VUMeterTest, DropOfHalfADecibelOvershootsForOneTick)
{
    // 60 ticks are ample for the bar, which needs about 13 to come down from +1 to -10 dB. The
    // peak line would need about 63, so it is not checked here.
    setInputLevels (gainOf (-10.0));
    tick (60);
    ASSERT_NEAR (inputMeter.getLevelDb (0), -10.0, 1e-9);

    // The release takes its full step without stopping at the target: -10 falls to -10.915, below
    // the new -10.5. On the next tick the signal is above the bar, and a rise is taken at once.
    setInputLevels (gainOf (-10.5));
    tick();
    EXPECT_NEAR (inputMeter.getLevelDb (0), -10.9151498, 1e-6);
    tick();
    EXPECT_NEAR (inputMeter.getLevelDb (0), -10.5, 1e-9);
}

TEST_F (VUMeterTest, RiseIsShownAtOnce)
{
    // 40 ticks bring the peak line to about -6.02 dB, below the coming -3 dB, so that it has to
    // rise together with the bar.
    tick (40);
    setInputLevels (gainOf (-3.0));
    tick();
    EXPECT_NEAR (inputMeter.getLevelDb (0), -3.0, 1e-9);
    EXPECT_NEAR (inputMeter.getPeakDb (0), -3.0, 1e-9);
}

TEST_F (VUMeterTest, MetersReadTheirOwnSideAndChannel)
{
    // Four different levels, so that a swapped side or channel gives a wrong number. The lowest,
    // -16 dB, is reached in about 19 ticks.
    processor.inputLevel[0] = gainOf (-4.0);
    processor.inputLevel[1] = gainOf (-8.0);
    processor.outputLevel[0] = gainOf (-12.0);
    processor.outputLevel[1] = gainOf (-16.0);

    for (int i = 0; i < 60; ++i)
    {
        inputMeter.timerCallback();
        outputMeter.timerCallback();
    }

    EXPECT_NEAR (inputMeter.getLevelDb (0), -4.0, 1e-9);
    EXPECT_NEAR (inputMeter.getLevelDb (1), -8.0, 1e-9);
    EXPECT_NEAR (outputMeter.getLevelDb (0), -12.0, 1e-9);
    EXPECT_NEAR (outputMeter.getLevelDb (1), -16.0, 1e-9);
}

TEST_F (VUMeterTest, HoldingTheMouseOnTheLabelKeepsTheMaxHoldReset)
{
    setInputLevels (gainOf (-3.0));
    // The press lasts as long as this object, so it has to stay in scope through the loop. The -3
    // dB signal would otherwise show in the label on the first tick.
    const velmora::test::HeldMouseButton held (labelOf (inputMeter), { 28.0f, 10.0f });
    ASSERT_TRUE (labelOf (inputMeter).isMouseButtonDown());

    for (int i = 0; i < 5; ++i)
    {
        tick();
        EXPECT_EQ (labelText(), "-30.00 dB");
        EXPECT_EQ (inputMeter.getMaxHold(), -30.0);
    }
}

TEST_F (VUMeterTest, ChannelCountIsLimitedToTheEightLevelsThereAre)
{
    // Counts outside 0 to 8 are clamped when the meter is built: 12 gives 8, and -1 gives 0.
    VUMeter<SiboAudioProcessor> wide (12, 0, processor);
    VUMeter<SiboAudioProcessor> none (0, 0, processor);
    VUMeter<SiboAudioProcessor> negative (-1, 1, processor);

    EXPECT_EQ (wide.getNumChannels(), 8);
    EXPECT_EQ (none.getNumChannels(), 0);
    EXPECT_EQ (negative.getNumChannels(), 0);

    wide.setBounds (0, 0, 80, 130);
    wide.timerCallback();
    // Channel 7 is the last one that exists, and its first fall shows that it is ticked like the
    // others.
    EXPECT_NEAR (wide.getLevelDb (7), 0.0848502, 1e-6);

    none.setBounds (0, 0, 56, 130);
    // Full scale, 0 dB, would raise the max hold if a meter without channels still read a level.
    setInputLevels (1.0);
    none.timerCallback();
    EXPECT_EQ (none.getMaxHold(), -30.0) << "no channel, no max hold";
}

//==============================================================================
namespace
{
    // The 56 x 130 meter: label row 20, meter area 110 high, px = 110 / 36.
    constexpr int labelRow = 20;
    // The scale runs from -30 to +6 dB, 36 dB over 110 pixels, or about 3.06 pixels per decibel.
    constexpr double areaHeight = 110.0, px = areaHeight / 36.0;

    // Measured down from the top of the meter area, without the label row: 0 dB gives 18.33, -30
    // dB gives 110 and +6 dB gives 0.
    double yOf (double db)    { return areaHeight - (db + 30.0) * px; }

    /** The bar gradient at a height in the meter area: red, yellow at 0.36 h, green from 0.6 h. */
    juce::Colour gradientAt (double y)
    {
        const auto yellowY = 0.36 * areaHeight, greenY = 0.6 * areaHeight;

        if (y <= yellowY)
            return red.interpolatedWith (yellow, (float) (y / yellowY));

        if (y <= greenY)
            return yellow.interpolatedWith (green, (float) ((y - yellowY) / (greenY - yellowY)));

        return green;
    }

    // The background at alpha 51 mixed over black. Callers pass a row's centre, such as 18.5 for
    // row 18.
    juce::Colour fadedAt (double y)    { return over (gradientAt (y).withAlpha ((juce::uint8) 51), black); }
}

TEST (VUMeterScaleTest, FiftySixByOneThirtyMeter)
{
    SiboAudioProcessor processor;
    VUMeter<SiboAudioProcessor> meter (2, 0, processor);
    meter.setBounds (0, 0, 56, 130);

    const auto scale = meter.meterScale();
    EXPECT_EQ (scale.height, 110.0);
    EXPECT_NEAR (scale.pixelsPerDb(), 3.0556, 1e-4);
    EXPECT_NEAR (scale.yOf (0.0), 18.33, 0.01);
    EXPECT_NEAR (scale.yOf (-30.0), 110.0, 1e-12);
    EXPECT_NEAR (scale.yOf (6.0), 0.0, 1e-12);
}

TEST_F (VUMeterTest, DrawsBackgroundZeroLineBarsAndClipMarks)
{
    setInputLevels (gainOf (-6.0));
    tick (60);
    // Set after the last tick, so the mark has to appear in the image without a tick in between.
    processor.inputClip[1] = true;

    const auto image = velmora::test::render (inputMeter);
    const auto barTop = labelRow + yOf (-6.0);    // 56.67

    // The gaps beside the bars show the faded gradient.
    for (int x : { 0, 27, 28, 55 })
        for (int y : { 3, 30, 45, 80, 105 })
            EXPECT_TRUE (pixelIs (image, x, labelRow + y, fadedAt (y + 0.5), 2)) << x << ", " << y;

    // The white 0 dB line at 18.33 below the label: two thirds of row 38.
    const auto zeroRow = labelRow + 18;
    // The line is one pixel high and spans 18.33 to 19.33, so row 18 gets two thirds of the white
    // and row 19 the remaining third.
    EXPECT_TRUE (pixelIs (image, 0, zeroRow, over (white.withAlpha (2.0f / 3.0f), fadedAt (18.5)), 3));
    EXPECT_TRUE (pixelIs (image, 0, zeroRow + 1, over (white.withAlpha (1.0f / 3.0f), fadedAt (19.5)), 3));

    // Bars 26 wide at x = 1 and 29, in the full gradient from the level down.
    for (int x : { 1, 14, 26, 29, 54 })
    {
        EXPECT_TRUE (pixelIs (image, x, labelRow + 50, gradientAt (50.5), 2)) << x;
        EXPECT_TRUE (pixelIs (image, x, labelRow + 100, green)) << x;
        // The bar starts at 56.67, so row 56 is only partly covered and is left out. Row 57 is the
        // first full one, and row 54 lies clear of the edge.
        const auto firstFullRow = (int) barTop + 1, clearRow = (int) barTop - 2;
        EXPECT_TRUE (pixelIs (image, x, firstFullRow, gradientAt (firstFullRow - labelRow + 0.5), 2)) << x;
        EXPECT_TRUE (pixelIs (image, x, clearRow, fadedAt (clearRow - labelRow + 0.5), 2)) << x << " above the bar";
    }

    // The clip mark of channel 1 only: (29, 0, 26, 6) in the meter area.
    for (int y = 0; y < 6; ++y)
    {
        EXPECT_TRUE (pixelIs (image, 29, labelRow + y, red));
        EXPECT_TRUE (pixelIs (image, 54, labelRow + y, red));
        EXPECT_TRUE (pixelIs (image, 10, labelRow + y, fadedAt (y + 0.5), 2)) << "channel 0 did not clip";
    }

    EXPECT_TRUE (pixelIs (image, 40, labelRow + 6, fadedAt (6.5), 2));

    // The label row is the label's: white behind its text.
    EXPECT_TRUE (pixelIs (image, 2, 2, white));

    // A cleared flag removes the mark at the next tick.
    processor.inputClip[1] = false;
    tick();
    EXPECT_TRUE (pixelIs (velmora::test::render (inputMeter), 40, labelRow + 2, fadedAt (2.5), 2));
}

TEST_F (VUMeterTest, PeakLineHangsAboveAFallingBar)
{
    setInputLevels (gainOf (-6.0));
    tick (60);
    setInputLevels (0.0);
    tick (5);

    const auto level = inputMeter.getLevelDb (0), peak = inputMeter.getPeakDb (0);
    ASSERT_NEAR (level, -6.0 - 5 * 0.9151498, 1e-6);
    ASSERT_NEAR (peak, -6.0 - 5 * 0.1754785, 1e-6);

    const auto image = velmora::test::render (inputMeter);
    const auto peakY = yOf (peak), barTop = yOf (level);    // 39.3 and 50.6 in the meter area

    // The peak line covers two thirds of row 39 with the gradient's colour there.
    const auto peakRow = (int) peakY;
    // The line begins at 39.35, so it covers 40 - 39.35 = 0.65 of row 39 and spills into row 40.
    // The gap check therefore starts at row 41.
    const auto coverage = (float) (peakRow + 1 - peakY);
    EXPECT_TRUE (pixelIs (image, 10, labelRow + peakRow,
                          over (gradientAt (peakRow + 0.5).withAlpha (coverage), fadedAt (peakRow + 0.5)), 3));

    for (int y = peakRow + 2; y < (int) barTop; ++y)
        EXPECT_TRUE (pixelIs (image, 10, labelRow + y, fadedAt (y + 0.5), 2)) << "gap, row " << y;

    const auto firstFullRow = (int) barTop + 1;
    EXPECT_TRUE (pixelIs (image, 10, labelRow + firstFullRow, gradientAt (firstFullRow + 0.5), 2));
}

TEST_F (VUMeterTest, BarBelowTheFloorDrawsNothing)
{
    // At tick 34 the level is -30.11 dB, which puts the bar's top at about 110.35, below the
    // area's last row.
    tick (34);
    ASSERT_LT (inputMeter.getLevelDb (0), -30.0);

    const auto image = velmora::test::render (inputMeter);
    EXPECT_TRUE (pixelIs (image, 10, labelRow + 109, fadedAt (109.5), 2));
}

TEST (VUMeterWithoutChannels, DrawsOnlyTheBackgroundAndTheZeroLine)
{
    SiboAudioProcessor processor;
    // A raised flag on channel 0 must not produce a mark when the meter has no channel to draw it
    // for.
    processor.inputClip[0] = true;
    VUMeter<SiboAudioProcessor> meter (0, 0, processor);
    meter.setBounds (0, 0, 56, 130);
    meter.timerCallback();

    const auto image = velmora::test::render (meter);

    // These columns would lie inside the bars of a two-channel meter of this width.
    for (int x : { 1, 20, 40 })
    {
        EXPECT_TRUE (pixelIs (image, x, labelRow + 2, fadedAt (2.5), 2));
        EXPECT_TRUE (pixelIs (image, x, labelRow + 100, fadedAt (100.5), 2));
        EXPECT_TRUE (pixelIs (image, x, labelRow + 18, over (white.withAlpha (2.0f / 3.0f), fadedAt (18.5)), 3));
    }
}

TEST_F (VUMeterTest, RepaintsOnceOnEveryTickAlsoWhenNothingMoves)
{
    inputMeter.stopTimer();    // ticked by hand
    setInputLevels (0.5);
    tick();    // the max hold label takes the first tick's level and keeps it

    velmora::test::RepaintProbe repaints (inputMeter);
    // Discards repaints counted before the loop, so that the first tick is judged alone.
    repaints.take();

    // The bars land at -6.02 dB within a few ticks, the peak lines within
    // about forty; from then on nothing moves, and each tick still repaints.
    for (int t = 1; t <= 60; ++t)
    {
        tick();
        EXPECT_EQ (repaints.take(), 1) << "tick " << t;
    }

    EXPECT_NEAR (inputMeter.getLevelDb (0), -6.0206, 1.0e-3);
    EXPECT_NEAR (inputMeter.getPeakDb (0), -6.0206, 1.0e-3);
}
