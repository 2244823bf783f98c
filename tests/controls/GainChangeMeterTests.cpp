/*
 * Checks a gain meter on three levels: the pure rules for scale, colours, targets and texts, the
 * state after ticks, and the rendered pixels. A test writes a gain and its peak copy into the
 * processor and calls the timer callback by hand, so the number of ticks is exact. The meter then
 * moves its bars and markers, follows the peak and updates the extremes held in its two labels;
 * rendering shows the result. Bars and markers jump outwards at once but return by a limited step
 * per tick, so tests that reuse a meter first let it settle at unity.
 */
#include "HeldMouseButton.h"

#include "support/HostDriver.h"
#include "support/PixelChecks.h"
#include "support/DynamicsTimer.h"
#include "support/RepaintProbe.h"

#include "dynamics/editor/GainChangeMeter.h"
#include "dynamics/editor/GainChangeRules.h"
#include "dynamics/editor/MeterMarks.h"

#include "SqueezelAudioProcessor.h"

#include <cmath>
#include <optional>

using namespace velmora;
using velmora::test::lineOver;
using velmora::test::over;
using velmora::test::pixelIs;

namespace velmora::test::gainChangeMeter
{

namespace
{
    const juce::Colour black { 0xff000000 }, white { 0xffffffff }, red { 0xffff0000 }, green { 0xff008000 };
    const juce::Colour yellow { 0xffffff00 }, blue { 0xff0000ff }, violet { 0xffee82ee }, grey { 0xff808080 };

    const double notANumber = std::numeric_limits<double>::quiet_NaN();

    // The editor's 56 x 170 meter from -13 dB to +6 dB.
    const double minGain = std::pow (10.0, -0.65), maxGain = std::pow (10.0, 0.30000000000000004);
    // The scale spans 19 dB over 170 pixels, 8.947 pixels per dB, with y growing downwards: +6 dB
    // is at 0, 0 dB at 53.68 and -13 dB at 170. The pixel tests take their expected rows from here
    // and not from the code under test.
    constexpr double height = 170.0, px = height / 19.0, zeroY = height - 13.0 * px;
    double yOfDb (double db)        { return height - (db + 13.0) * px; }
    double yOfGain (double gain)    { return yOfDb (20.0 * std::log10 (gain)); }

    class GainChangeMeterTest : public ::testing::Test
    {
    protected:
        GainChangeMeterTest()
        {
            // The size has to match the height used for the expected rows above; the position
            // plays no part in the rendered image.
            meter.setBounds (162, 52, 56, 170);
        }

        /** The processor publishes a gain (and its peak copy) and the meter ticks. */
        void tickWithGain (double gain, int times = 1, std::optional<double> peak = {})
        {
            // Without a separate peak both values are the same, as if the gain had been steady
            // since the last tick.
            processor.meterGain = gain;
            processor.meterPeakGain = peak.value_or (gain);

            for (int i = 0; i < times; ++i)
                meter.timerCallback();
        }

        juce::Image image()    { return velmora::test::render (meter); }

        // Declared before the meter, which is constructed from it and must be destroyed before it.
        SqueezelAudioProcessor processor;
        GainChangeMeter meter { processor, processor.meterPeakGain };
    };
}

//==============================================================================
TEST (GainChangeRulesTest, ScaleOfTheEditorsMeter)
{
    // 170 pixels over 19 dB give 8.947 per dB, and 0 dB lies 6 dB below the top, at 53.68.
    const auto scale = gainChangeRules::scaleFor (170.0);

    EXPECT_NEAR (scale.pixelsPerDb(), 8.947, 0.0005);
    EXPECT_NEAR (scale.yOf (0.0), 53.7, 0.05);
    EXPECT_NEAR (scale.yOf (6.0), 0.0, 1.0e-9);
    EXPECT_NEAR (scale.yOf (-13.0), 170.0, 1.0e-9);
    EXPECT_NEAR (scale.yOf (-9.0), yOfDb (-9.0), 1.0e-9);

    // Levels far above the scale are drawn from a meter's height above it at most.
    EXPECT_NEAR (scale.yWithinReach (11.43), yOfDb (11.43), 1.0e-9);
    // 11.43 dB lies at about -48.6, above the meter but within reach, and stays exact. 1000 dB
    // would be thousands of pixels away and is held at -170, as is infinity, so drawing gets a
    // finite coordinate.
    EXPECT_EQ (scale.yWithinReach (1000.0), -170.0);
    EXPECT_EQ (scale.yWithinReach (std::numeric_limits<double>::infinity()), -170.0);
}

TEST (GainChangeRulesTest, PeakIndicatorIsTwoTrianglesAndTheLineBetween)
{
    const auto path = gainChangeRules::peakIndicator (50.0f, 56.0f);

    // The shape reaches 9 pixels above and below the given y of 50, hence the top at 41 and the
    // height of 18.
    EXPECT_EQ (path.getBounds(), juce::Rectangle<float> (0.0f, 41.0f, 56.0f, 18.0f));
    EXPECT_TRUE (path.contains (1.0f, 57.0f)) << "left triangle";
    EXPECT_TRUE (path.contains (55.0f, 43.0f)) << "right triangle";
    EXPECT_TRUE (path.contains (28.0f, 50.5f)) << "the line";
    EXPECT_FALSE (path.contains (28.0f, 52.0f));
    EXPECT_FALSE (path.contains (9.0f, 45.0f));

    // Too narrow for a line: the triangles alone, no rectangle of negative width.
    const auto narrow = gainChangeRules::peakIndicator (50.0f, 12.0f);
    EXPECT_EQ (narrow.getBounds(), juce::Rectangle<float> (0.0f, 41.0f, 12.0f, 18.0f));
}

TEST (GainChangeRulesTest, TargetsPutAtMostOneBarAwayFromUnity)
{
    struct Case { double gain; double boost, cut; };

    // A gain above 1 moves the boost target and one below 1 the cut target, while the other rests
    // at 1. The cut stops at the bottom of the scale, but the boost has no upper limit here. The
    // value one step above the minimum has to come through unchanged, which pins the limit
    // exactly. NaN compares false with everything and must still end at the bottom.
    for (const auto& c : { Case { 1.0, 1.0, 1.0 },
                           Case { 1.5, 1.5, 1.0 },
                           Case { 3.73, 3.73, 1.0 },
                           Case { 0.5, 1.0, 0.5 },
                           Case { std::nextafter (minGain, 1.0), 1.0, std::nextafter (minGain, 1.0) },
                           Case { minGain, 1.0, minGain },
                           Case { 0.1, 1.0, minGain },
                           Case { -1.0, 1.0, minGain },
                           Case { notANumber, 1.0, minGain } })
    {
        const auto targets = gainChangeRules::targetsFor (c.gain, minGain);
        EXPECT_EQ (targets.boost, c.boost) << c.gain;
        EXPECT_EQ (targets.cut, c.cut) << c.gain;
    }
}

TEST (GainChangeRulesTest, ColoursOfBoostAndPeakIndicator)
{
    // +3 dB as a gain is about 1.4125. The next larger double already has to be violet, so the
    // threshold itself still belongs to blue.
    const auto threeDb = std::pow (10.0, 0.15);

    EXPECT_EQ (gainChangeRules::boostColour (1.0), blue);
    EXPECT_EQ (gainChangeRules::boostColour (threeDb), blue) << "strictly above +3 dB";
    EXPECT_EQ (gainChangeRules::boostColour (std::nextafter (threeDb, 2.0)), violet);
    EXPECT_EQ (gainChangeRules::boostColour (3.0), violet);

    // The arguments are automation enabled, then write mode. Write mode has an effect only while
    // automation is enabled.
    EXPECT_EQ (gainChangeRules::peakIndicatorColour (false, false), white);
    EXPECT_EQ (gainChangeRules::peakIndicatorColour (false, true), white) << "Write without automation on";
    EXPECT_EQ (gainChangeRules::peakIndicatorColour (true, false).getARGB(), 0xff48a448u);
    EXPECT_EQ (gainChangeRules::peakIndicatorColour (true, true).getARGB(), 0xffff4848u);
}

TEST (GainChangeRulesTest, LabelTextsInDecibelsWithTwoDecimals)
{
    struct Case { double gain; const char* text; };

    // The text itself knows no floor, so gain 0 reads -INF. The meter's labels stop at -13.00 dB
    // because the peak is limited before it gets here.
    for (const auto& c : { Case { 1.0, "+0.00 dB" }, Case { std::pow (10.0, 2.5 / 20.0), "+2.50 dB" },
                           Case { 0.5, "-6.02 dB" }, Case { minGain, "-13.00 dB" }, Case { 0.0, "-INF dB" } })
        EXPECT_EQ (gainChangeRules::labelText (c.gain), c.text) << c.gain;
}

TEST (MeterMarksTest, ClipMarkColumnsShareTheWidthAndStopAtEightChannels)
{
    struct Case { int channel, width, count; juce::Rectangle<int> area; };

    // The width is divided in whole pixels and each column loses one pixel on either side. Two
    // channels on 56 give columns of 28, so channel 1 starts at 28 + 1 = 29 and is 26 wide. Eight
    // channels give columns of 7, so channel 7 starts at 49 + 1 = 50 and is 5 wide. On a width of
    // 10 the column is 1 pixel and 1 - 2 is raised to 0.
    for (const auto& c : { Case { 0, 56, 1, { 1, 0, 54, 6 } },
                           Case { 0, 56, 2, { 1, 0, 26, 6 } },
                           Case { 1, 56, 2, { 29, 0, 26, 6 } },
                           Case { 2, 56, 2, {} },              // beyond the channels
                           Case { 0, 56, 0, {} },              // no channels: nothing divides by 0
                           Case { 7, 56, 8, { 50, 0, 5, 6 } },
                           Case { 8, 56, 9, {} },              // beyond the eight flags
                           Case { 0, 10, 8, { 1, 0, 0, 6 } },  // too narrow: an empty mark, not a negative one
                           Case { -1, 56, 2, {} } })
        EXPECT_EQ (meterMarks::clipMarkArea (c.channel, c.width, c.count), c.area)
            << "channel " << c.channel << " of " << c.count << " on " << c.width;
}

TEST (MeterMarksTest, NoChannelsDrawNoMarks)
{
    meterMarks::ClipFlags flags;

    // With the flags set, only the channel count can keep the marks from being drawn.
    for (auto& flag : flags)
        flag = true;

    for (int count : { 0, -1 })
    {
        // Starts out transparent, so anything drawn would show up as alpha above 0.
        juce::Image image (juce::Image::ARGB, 56, 10, true);
        {
            // The inner scope ends the graphics context before the pixels are read.
            juce::Graphics g (image);
            g.setColour (red);
            meterMarks::drawClipMarks (g, 56, count, flags);
        }

        // Row 2 lies inside the 6 pixels that a mark is high.
        for (int x = 0; x < 56; ++x)
            EXPECT_EQ (image.getPixelAt (x, 2).getAlpha(), 0) << count << " channels, x " << x;
    }
}

//==============================================================================
TEST_F (GainChangeMeterTest, StartsAtUnityWithEmptyLabelsAndEveryElementDrawn)
{
    EXPECT_TRUE (meter.isOpaque());
    EXPECT_EQ (meter.getNumChannels(), 2);
    EXPECT_EQ (meter.getBoostGain(), 1.0);
    EXPECT_EQ (meter.getCutGain(), 1.0);
    EXPECT_EQ (meter.getPeakGain(), 1.0);
    EXPECT_TRUE (meter.peakGainLabel.getText().isEmpty());
    EXPECT_TRUE (meter.peakFadeLabel.getText().isEmpty());

    // Before the first tick all four elements count as drawn although they rest at unity. Later
    // the flags depend on movement, as the worked sequences show.
    const auto drawn = meter.drawnElements();
    EXPECT_TRUE (drawn.boost && drawn.boostMarker && drawn.cut && drawn.cutMarker);

    EXPECT_EQ (meter.peakGainLabel.getBounds(), juce::Rectangle<int> (0, 0, 56, 27));
    EXPECT_EQ (meter.peakFadeLabel.getBounds(), juce::Rectangle<int> (0, 150, 56, 20));
    EXPECT_EQ (meter.peakGainLabel.getTooltip(), "Shows peak Gain in db. Click to reset.");
    EXPECT_EQ (meter.peakFadeLabel.getTooltip(), "Shows peak Fade in db. Click to reset.");
    EXPECT_EQ (meter.peakGainLabel.findColour (juce::Label::textColourId), white);
    EXPECT_EQ (meter.peakFadeLabel.findColour (juce::Label::textColourId), white);
    EXPECT_EQ (meter.peakFadeLabel.getJustificationType(), juce::Justification::centred);
}

/** Sequences of published gains and what the meter shows after the last tick. */
TEST_F (GainChangeMeterTest, WorkedSequences)
{
    // A gain held for a number of ticks; the steps of a case run one after the other on the same
    // meter.
    struct Step { double gain; int ticks; };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        // Expected after the last tick only. The two texts depend on the whole sequence, since the
        // labels hold extremes.
        double boost, cut, boostMarker, cutMarker, peak;
        const char* highestText;
        const char* lowestText;
        GainChangeMeter::DrawnElements drawn;
    };

    // The way back multiplies per tick: a cut goes 0.5, 0.52, 0.5408 and its marker 0.5, 0.505,
    // 0.51005, while a boost of 1.5 falls to 1.44 and its marker to 1.485. The peak has no such
    // delay and is back at 1.0 after one tick. A flag in drawn is true when that element moved in
    // the last tick, which is why a cut held for two ticks has none. A label stays empty until the
    // peak passes 1.0 on its side.
    const Case cases[] = {
        { "a cut to 0.5 shows at once",
          { { 0.5, 1 } }, 1.0, 0.5, 1.0, 0.5, 0.5, "", "-6.02 dB", { false, false, true, true } },
        { "the cut returns by 4 %, its marker by 1 % per tick",
          { { 0.5, 1 }, { 1.0, 1 } }, 1.0, 0.52, 1.0, 0.505, 1.0, "", "-6.02 dB", { false, false, true, true } },
        { "after two ticks back",
          { { 0.5, 1 }, { 1.0, 2 } }, 1.0, 0.5408, 1.0, 0.51005, 1.0, "", "-6.02 dB", { false, false, true, true } },
        { "a steady cut no longer draws its bar",
          { { 0.7, 2 } }, 1.0, 0.7, 1.0, 0.7, 0.7, "", "-3.10 dB", { false, false, false, false } },
        { "a boost to 1.5 shows at once",
          { { 1.5, 1 } }, 1.5, 1.0, 1.5, 1.0, 1.5, "+3.52 dB", "", { true, true, false, false } },
        { "the boost falls by 4 %, its marker by 1 % per tick",
          { { 1.5, 1 }, { 1.0, 1 } }, 1.44, 1.0, 1.485, 1.0, 1.0, "+3.52 dB", "", { true, true, false, false } },
        { "a cut below the scale is floored",
          { { 0.1, 1 } }, 1.0, minGain, 1.0, minGain, minGain, "", "-13.00 dB", { false, false, true, true } },
        { "a gain that does not compare is the bottom of the scale",
          { { notANumber, 1 } }, 1.0, minGain, 1.0, minGain, minGain, "", "-13.00 dB", { false, false, true, true } },
        { "from a cut of 0.8 to a boost of 1.2: both bars at first",
          { { 0.8, 1 }, { 1.2, 1 } }, 1.2, 0.832, 1.2, 0.808, 1.2, "+1.58 dB", "-1.94 dB", { true, true, true, true } },
        { "then only the returning cut",
          { { 0.8, 1 }, { 1.2, 2 } }, 1.2, 0.86528, 1.2, 0.81608, 1.2, "+1.58 dB", "-1.94 dB", { false, false, true, true } },
        { "a boost above the top of the scale",
          { { 2.0, 1 } }, 2.0, 1.0, 2.0, 1.0, 2.0, "+6.02 dB", "", { true, true, false, false } },
    };

    for (const auto& c : cases)
    {
        // A new processor and meter per case, because held extremes and half-returned markers
        // would leak into the next one.
        SqueezelAudioProcessor fresh;
        GainChangeMeter m (fresh, fresh.meterPeakGain);
        m.setBounds (0, 0, 56, 170);

        for (const auto& step : c.steps)
            for (int i = 0; i < step.ticks; ++i)
            {
                fresh.meterGain = step.gain;
                fresh.meterPeakGain = step.gain;
                m.timerCallback();
            }

        // The tolerance leaves room for rounding in the repeated multiplications.
        EXPECT_NEAR (m.getBoostGain(), c.boost, 1.0e-12) << c.what;
        EXPECT_NEAR (m.getCutGain(), c.cut, 1.0e-12) << c.what;
        EXPECT_NEAR (m.getBoostMarker(), c.boostMarker, 1.0e-12) << c.what;
        EXPECT_NEAR (m.getCutMarker(), c.cutMarker, 1.0e-12) << c.what;
        EXPECT_NEAR (m.getPeakGain(), c.peak, 1.0e-12) << c.what;
        EXPECT_EQ (m.peakGainLabel.getText(), c.highestText) << c.what;
        EXPECT_EQ (m.peakFadeLabel.getText(), c.lowestText) << c.what;

        const auto drawn = m.drawnElements();
        EXPECT_EQ (drawn.boost, c.drawn.boost) << c.what;
        EXPECT_EQ (drawn.boostMarker, c.drawn.boostMarker) << c.what;
        EXPECT_EQ (drawn.cut, c.drawn.cut) << c.what;
        EXPECT_EQ (drawn.cutMarker, c.drawn.cutMarker) << c.what;
    }
}

TEST_F (GainChangeMeterTest, BarsMoveBackByFourPercentAndMarkersByOnePercentPerTick)
{
    struct Case { double from; double perTickDb; int barTicks, markerTicks; };

    // A cut of 0.5 returns in 18 and 70 ticks, a boost of 2.0 falls in 17 and 69.
    for (const auto& c : { Case { 0.5, 20.0 * std::log10 (1.04), 18, 70 }, Case { 2.0, 20.0 * std::log10 (0.96), 17, 69 } })
    {
        // Settles the meter after the previous case; the slowest marker needs 70 ticks, so 200 are
        // ample.
        tickWithGain (1.0, 200);
        tickWithGain (c.from);
        // Set without a tick, so that tick 1 of the loop below is the first step back.
        processor.meterGain = 1.0;
        processor.meterPeakGain = 1.0;

        const auto bar = [this, &c] { return c.from < 1.0 ? meter.getCutGain() : meter.getBoostGain(); };
        const auto marker = [this, &c] { return c.from < 1.0 ? meter.getCutMarker() : meter.getBoostMarker(); };
        int barTicks = 0, markerTicks = 0;

        for (int tick = 1; tick <= 100; ++tick)
        {
            const auto before = 20.0 * std::log10 (bar());
            meter.timerCallback();

            // The step that arrives at 1.0 is cut short and does not have the full rate, so it is
            // left out.
            if (bar() != 1.0)
            {
                EXPECT_NEAR (20.0 * std::log10 (bar()) - before, c.perTickDb, 1.0e-9) << c.from << ", tick " << tick;
            }

            // Ticks count from 1, so 0 means not yet arrived and only the first arrival is kept.
            // The exact comparison also demands that the bar ends on 1.0 and does not hover near
            // it.
            if (barTicks == 0 && bar() == 1.0)        barTicks = tick;
            if (markerTicks == 0 && marker() == 1.0)  markerTicks = tick;
        }

        EXPECT_EQ (barTicks, c.barTicks) << c.from;
        EXPECT_EQ (markerTicks, c.markerTicks) << c.from;
    }

    EXPECT_NEAR (20.0 * std::log10 (1.04), 0.34, 0.005) << "0.34 dB per 33 ms";
}

TEST_F (GainChangeMeterTest, LabelsHoldTheExtremesUntilClicked)
{
    tickWithGain (1.3);
    tickWithGain (0.6);
    // Between the two extremes, so neither label may change.
    tickWithGain (1.1);
    EXPECT_EQ (meter.peakGainLabel.getText(), "+2.28 dB");
    EXPECT_EQ (meter.peakFadeLabel.getText(), "-4.44 dB");
    EXPECT_DOUBLE_EQ (meter.getHighestGain(), 1.3);
    EXPECT_DOUBLE_EQ (meter.getLowestGain(), 0.6);

    {
        velmora::test::HeldMouseButton held (meter.peakGainLabel, { 10.0f, 10.0f });
        // Without the button 1.8 would become the new highest. While it is held, the extreme goes
        // back to 1.0 on every tick, and the text reads +0.00 dB rather than going empty.
        tickWithGain (1.8, 3);
        EXPECT_EQ (meter.peakGainLabel.getText(), "+0.00 dB") << "held down: reset on every tick";
        EXPECT_EQ (meter.getHighestGain(), 1.0);
        EXPECT_EQ (meter.peakFadeLabel.getText(), "-4.44 dB") << "the other label keeps its extreme";
    }

    // 1.2 is lower than the earlier 1.3 and 1.8, and counts as an extreme only because the reset
    // started again from 1.0.
    tickWithGain (1.2);
    EXPECT_EQ (meter.peakGainLabel.getText(), "+1.58 dB") << "released: the next new extreme";

    {
        velmora::test::HeldMouseButton held (meter.peakFadeLabel, { 10.0f, 10.0f });
        tickWithGain (0.3);
        EXPECT_EQ (meter.peakFadeLabel.getText(), "+0.00 dB");
    }
}

TEST_F (GainChangeMeterTest, PeakIndicatorAndLabelsFollowThePeakCopy)
{
    // The bar takes the gain and the indicator and labels take the peak, so a short dip to 0.4 is
    // shown although the bar stands at 0.8.
    tickWithGain (0.8, 1, 0.4);
    EXPECT_DOUBLE_EQ (meter.getCutGain(), 0.8);
    EXPECT_DOUBLE_EQ (meter.getPeakGain(), 0.4);
    EXPECT_EQ (meter.peakFadeLabel.getText(), "-7.96 dB");

    // About -26 dB, a negative gain and NaN all end at the bottom of the scale, so the label reads
    // -13.00 dB and not -INF.
    for (auto peak : { 0.05, -3.0, notANumber })
    {
        tickWithGain (0.8, 1, peak);
        EXPECT_DOUBLE_EQ (meter.getPeakGain(), minGain) << peak;
    }

    EXPECT_EQ (meter.peakFadeLabel.getText(), "-13.00 dB");
}

//==============================================================================
TEST_F (GainChangeMeterTest, NewMeterDrawsTicksMarkersAndIndicatorOnTheZeroLine)
{
    const auto img = image();

    // Grey ticks at +3, -3, -6 and -9 dB on both sides, none at 0 dB.
    for (double db : { 3.0, -3.0, -6.0, -9.0 })
    {
        // Ticks fall between pixel rows: +3 dB is at 26.84, so the line's coverage is checked on
        // rows 26 and 27, blended over the black background.
        const auto y = yOfDb (db);

        for (int row : { (int) y, (int) y + 1 })
            for (int x : { 0, 7, 48, 55 })
                EXPECT_TRUE (pixelIs (img, x, row, lineOver (grey, y, row, black), 3)) << db << " dB, x " << x;

        // Columns 8 and 47 are the first ones free of ticks, which fill the 8 pixels at each side.
        EXPECT_TRUE (pixelIs (img, 8, (int) y, black)) << db;
        EXPECT_TRUE (pixelIs (img, 47, (int) y + 1, black)) << db;
    }

    // The two markers and the peak indicator's line lie on the 0 dB line.
    for (int row : { (int) zeroY, (int) zeroY + 1 })
    {
        // Three antialiased lines lie on top of each other, and each blends over the result of the
        // one before. A row covered by half would go from 0.5 to 0.75 to 0.875 of white, so a
        // single blend would expect too dark a colour.
        const auto threeLines = lineOver (white, zeroY, row, lineOver (white, zeroY, row, lineOver (white, zeroY, row, black)));
        EXPECT_TRUE (pixelIs (img, 28, row, threeLines, 4)) << row;
    }

    EXPECT_TRUE (pixelIs (img, 1, (int) zeroY, white)) << "inside the left triangle";
    EXPECT_TRUE (pixelIs (img, 54, (int) zeroY, white)) << "inside the right triangle";
    // Row 43 is more than 9 pixels above the 0 dB line at 53.68, beyond the reach of the triangle.
    EXPECT_TRUE (pixelIs (img, 0, (int) zeroY - 10, black)) << "above the triangle's tip";
    // Both bars have no height at unity, so the middle stays black above and below the line.
    EXPECT_TRUE (pixelIs (img, 28, 40, black));
    EXPECT_TRUE (pixelIs (img, 28, 70, black));
}

TEST_F (GainChangeMeterTest, BarsAndIndicatorInPixels)
{
    struct Probe { int x, y; juce::Colour colour; int tolerance; };
    struct Case
    {
        const char* what;
        double gain;
        bool automationEnabled, automationWrite;
        std::vector<Probe> probes;
    };

    const auto cutBottom = yOfGain (0.5);     // 107.55
    const auto boostTop = yOfGain (1.5);      // 22.2
    const auto readLit = juce::Colour (0xff48a448), writeLit = juce::Colour (0xffff4848);

    // The bars fill columns 8 to 47, so probes at 7 and 48 must be black. Those probes sit on rows
    // away from the side ticks and the indicator's triangles, which would colour the same columns.
    const Case cases[] = {
        { "a cut to -6 dB is green from the 0 dB line down", 0.5, false, false,
          { { 8, 56, green, 0 }, { 28, 80, green, 0 }, { 47, 105, green, 0 }, { 48, 90, black, 0 }, { 7, 95, black, 0 },
            { 28, 52, black, 0 }, { 28, 112, black, 0 },
            { 1, (int) cutBottom, white, 0 }, { 54, (int) cutBottom, white, 0 } } },
        { "a boost of 1.3 is blue down to the 0 dB line", 1.3, false, false,
          { { 8, (int) yOfGain (1.3) + 2, blue, 0 }, { 28, 50, blue, 0 }, { 47, 40, blue, 0 },
            { 28, 56, black, 0 }, { 48, 45, black, 0 } } },
        { "a boost of 1.5 is violet", 1.5, false, false,
          { { 28, (int) boostTop + 2, violet, 0 }, { 28, 50, violet, 0 }, { 28, 56, black, 0 } } },
        { "in Read mode the indicator is the lit green", 0.5, true, false,
          { { 1, (int) cutBottom, readLit, 0 }, { 54, (int) cutBottom, readLit, 0 } } },
        { "in Write mode the lit red", 1.5, true, true,
          { { 1, (int) boostTop + 3, writeLit, 0 }, { 54, (int) boostTop + 3, writeLit, 0 } } },
    };

    for (const auto& c : cases)
    {
        processor.automationEnabled = c.automationEnabled;
        processor.automationWrite = c.automationWrite;
        // Brings the bars and markers of the previous case back to unity first; the one tick after
        // it is enough, since a larger boost or cut shows at once.
        tickWithGain (1.0, 200);
        tickWithGain (c.gain);

        const auto img = image();

        for (const auto& p : c.probes)
            EXPECT_TRUE (pixelIs (img, p.x, p.y, p.colour, p.tolerance)) << c.what << " at (" << p.x << ", " << p.y << ")";
    }
}

TEST_F (GainChangeMeterTest, DeepCutRunsFromGreenThroughYellowToRedAtTheBottomEdge)
{
    // 0.1 is -20 dB, so the bar is floored at -13 dB and fills the meter down to its bottom edge.
    tickWithGain (0.1);
    const auto img = image();

    // Green to the -7 dB line, yellow halfway to -12 dB, red from -12 dB.
    juce::ColourGradient expected (green, 0.0f, (float) yOfDb (-7.0), red, 0.0f, (float) yOfDb (-12.0), false);
    // The middle of the gradient is -9.5 dB, at y = 138.7.
    expected.addColour (0.5, yellow);

    // The rows cover plain green, the way to yellow and the way to red. They stop at 149 because
    // the lower label, with its text, starts at row 150.
    for (int y : { 60, 100, 115, 120, 130, 138, 145, 149 })
    {
        // Takes the centre of the pixel row and limits the result, so rows above -7 dB stay plain
        // green. Row 138 gives (138.5 - 116.3) / 44.7 = 0.496, almost pure yellow.
        const auto proportion = juce::jlimit (0.0, 1.0, ((double) y + 0.5 - yOfDb (-7.0)) / (yOfDb (-12.0) - yOfDb (-7.0)));
        EXPECT_TRUE (pixelIs (img, 28, y, expected.getColourAtPosition (proportion), 6)) << y;
    }

    EXPECT_TRUE (pixelIs (img, 2, 165, white)) << "the indicator's triangle at the bottom edge";
    EXPECT_TRUE (pixelIs (img, 7, 120, black)) << "the bar keeps 8 pixels from the sides";
}

TEST_F (GainChangeMeterTest, BoostAboveTheScaleIsClippedAtTheTopEdge)
{
    // 3.73 is +11.43 dB, far above the top. Infinity is the last case, so nothing here relies on
    // the meter settling after it.
    for (auto gain : { 3.73, std::numeric_limits<double>::infinity() })
    {
        tickWithGain (1.0, 200);
        tickWithGain (gain);
        const auto img = image();

        // Row 30 lies below the upper label, which covers rows 0 to 26 and could put text over the
        // bar.
        EXPECT_TRUE (pixelIs (img, 28, 30, violet)) << gain;
        EXPECT_TRUE (pixelIs (img, 28, 52, violet)) << gain;
        EXPECT_TRUE (pixelIs (img, 28, 56, black)) << gain;
    }
}

TEST_F (GainChangeMeterTest, ClipMarkPerInputChannelThatClippedAfterTheGainStage)
{
    // No tick runs between setting a flag and drawing, so the mark has to come from the flag as it
    // stands when the meter paints.
    processor.postGainClip[1] = true;
    auto img = image();

    for (int y = 0; y < 6; ++y)
    {
        // With two channels on 56 pixels, channel 1 has columns 29 to 54; column 28 belongs to the
        // gap.
        EXPECT_TRUE (pixelIs (img, 29, y, red)) << y;
        EXPECT_TRUE (pixelIs (img, 54, y, red)) << y;
        EXPECT_TRUE (pixelIs (img, 28, y, black)) << y;
        EXPECT_TRUE (pixelIs (img, 10, y, black)) << "channel 0 did not clip";
    }

    // The mark is 6 pixels high, so row 6 is the first one without it.
    EXPECT_TRUE (pixelIs (img, 40, 6, black));

    processor.postGainClip[0] = true;
    img = image();
    EXPECT_TRUE (pixelIs (img, 1, 3, red));
    EXPECT_TRUE (pixelIs (img, 26, 3, red));
    EXPECT_TRUE (pixelIs (img, 0, 3, black));
    EXPECT_TRUE (pixelIs (img, 27, 3, black));
}

TEST (GainChangeMeterMono, SingleClipMarkSpansTheWidth)
{
    SqueezelAudioProcessor processor;
    // Gives the processor a single channel before the meter is built. One column then has the full
    // width less a pixel on either side, from 1 to 54.
    ASSERT_TRUE (velmora::test::prepareWithTimerByHand (processor, 1));

    GainChangeMeter meter (processor, processor.meterPeakGain);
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

TEST_F (GainChangeMeterTest, RepaintsOnlyWhileABarOrMarkerMovesBackOrThePeakMoves)
{
    meter.stopTimer();    // ticked by hand
    velmora::test::RepaintProbe repaints (meter);
    tickWithGain (1.0, 3, 1.0);
    // Drops the repaints counted so far, so that the runs below start from zero.
    repaints.take();

    // The peak copy stays at 1.0 (the labels stay as they are): only the
    // ballistics ask for repaints. A deeper cut or a higher boost shows at
    // once and asks for none; the way back, limited per tick to 4 % for the
    // bars and 1 % for the markers, does.
    struct Step { double gain; int repaints; };

    const auto run = [&] (std::initializer_list<Step> steps)
    {
        for (const auto& s : steps)
        {
            // The peak is held at 1.0, so a repaint in these runs can come only from bars and
            // markers on their way back.
            tickWithGain (s.gain, 1, 1.0);
            EXPECT_EQ (repaints.take(), s.repaints) << "a tick polling " << s.gain;
        }

        // Back at rest: the bars and markers have returned.
        tickWithGain (1.0, 200, 1.0);
        repaints.take();
        tickWithGain (1.0, 1, 1.0);
        EXPECT_EQ (repaints.take(), 0) << "at rest";
    };

    // The cut to 0.5 asks for nothing. Back at 1.0 the bar goes to 0.52 and its marker to 0.505 in
    // the same tick, which counts as one repaint and not two.
    run ({ { 1.0, 0 }, { 1.0, 0 }, { 0.5, 0 }, { 0.5, 0 }, { 1.0, 1 }, { 1.0, 1 } });
    // Falling to a lower boost is a way back too: from 1.5 the bar goes to 1.44 and then 1.3824,
    // still above 1.2, so both ticks repaint.
    run ({ { 1.5, 0 }, { 1.5, 0 }, { 1.2, 1 }, { 1.2, 1 } });

    // A peak that moves repaints, however steady the gain.
    tickWithGain (1.0, 1, 1.1);
    // Only more than zero is asked for, because a peak of 1.1 is also a new highest gain and
    // changes the label, which may add repaints of its own.
    EXPECT_GT (repaints.take(), 0) << "the peak moved";
    tickWithGain (1.0, 1, 1.1);
    EXPECT_EQ (repaints.take(), 0) << "the peak stays";
}

} // namespace velmora::test::gainChangeMeter
