/*
 * Checks the suite's slider look from three sides: its colour arithmetic, its geometry functions
 * and the pixels it paints. The fixture holds the shared look, which makes it JUCE's default, so
 * plain and suite sliders created in a test are drawn by it. Each drawing test sets up a slider of
 * known size and value, renders it to an image and compares pixels picked from the geometry
 * figures. Pressed states come from a held mouse button, which must stay in scope during the
 * render.
 */
#include "HeldMouseButton.h"
#include "support/PixelChecks.h"

#include "controls/SharedSliderLookAndFeel.h"
#include "controls/dbLinearSlider.h"
#include "controls/dbRotarySlider.h"

using namespace velmora;
using velmora::test::pixelIs;
using velmora::test::over;

namespace
{
    const juce::Colour restingThumb { 0xffb0b0cb }, pressedThumb { 0xffddddff };

    // The inner disc: the thumb colour with black at half alpha laid over it
    // (both thumb colours are light).
    const juce::Colour restingInnerDisc { 0xff575764 }, pressedInnerDisc { 0xff6d6d7e };
    // Five ninths of the thumb colours, rounded down: 176 gives 97 (0x61) and 255 gives 141
    // (0x8d).
    const juce::Colour restingShade { 0xff616170 }, pressedShade { 0xff7a7a8d };
    const juce::Colour well { 0xff0a1818 }, black { 0xff000000 }, red { 0xffff0000 };
    const juce::Colour bevelTopLeft { 0xff050c0c }, bevelBottomRight { 0xff4d5555 };
    const juce::Colour arcValue { 0xffdaa520 };
    const juce::Colour canvas { velmora::test::canvasColour };

    constexpr float pi = juce::MathConstants<float>::pi;
    // Angles run clockwise from straight up. The travel spans 1.6 pi, so a value of 0.5 lies at
    // 1.2 pi + 0.8 pi = 2 pi, straight up again.
    constexpr float startAngle = 1.2f * pi, endAngle = 2.8f * pi;    // JUCE's default rotary travel

    class SliderLookAndFeelTest : public ::testing::Test
    {
    protected:
        // A fixture member outlives the sliders in the test bodies, so they never lose their look
        // while they exist.
        juce::SharedResourcePointer<SharedSliderLookAndFeel> sharedLook;
    };
}

//==============================================================================
TEST (SliderColours, ThumbIsTonedDownAtRestAndPlainWhilePressed)
{
    EXPECT_EQ (SliderLookAndFeel::thumbColour (pressedThumb, false), restingThumb);
    EXPECT_EQ (SliderLookAndFeel::thumbColour (pressedThumb, true), pressedThumb);
}

// The half-transparent white keeps its alpha of 0x80, while its components go from 255 to 141.
TEST (SliderColours, ShadeKeepsFiveNinthsOfEachComponentAndTheAlpha)
{
    EXPECT_EQ (SliderLookAndFeel::shadeOf (restingThumb), restingShade);
    EXPECT_EQ (SliderLookAndFeel::shadeOf (pressedThumb), pressedShade);
    EXPECT_EQ (SliderLookAndFeel::shadeOf (juce::Colour (0x80ffffff)), juce::Colour (0x808d8d8d));
}

TEST_F (SliderLookAndFeelTest, LeavesEveryColourIdAtTheBaseValue)
{
    juce::LookAndFeel_V3 base;

    for (int id : std::initializer_list<int> { juce::Slider::thumbColourId, juce::Slider::trackColourId, juce::Slider::backgroundColourId,
                     juce::TextButton::buttonColourId, juce::Label::textColourId })
        EXPECT_EQ (sharedLook->lookAndFeel.findColour (id), base.findColour (id)) << "colour id " << id;

    juce::Slider slider;
    // Without a colour of its own, the slider falls back on the default look, so the pressed thumb
    // colour is simply the inherited one.
    EXPECT_EQ (slider.findColour (juce::Slider::thumbColourId), pressedThumb);
}

//==============================================================================
TEST (SliderGeometry, FiftySixPixelFaderHasItsWellSlotAndBars)
{
    // The track area JUCE gives a 56 x 200 fader with its 20-pixel value box
    // above: thumb radius 9 taken off both ends of the remaining 180 rows.
    const int x = 0, y = 29, width = 56, height = 162;
    const float t = 9.0f, k = 7.0f;

    // The well puts the thumb radius back on both ends: 29 - 9 = 20 and 162 + 18 = 180.
    EXPECT_EQ (sliderGeometry::verticalWell (x, y, width, height, t), juce::Rectangle<float> (0, 20, 56, 180));
    EXPECT_EQ (sliderGeometry::bevelOf (sliderGeometry::verticalWell (x, y, width, height, t)),
               juce::Rectangle<int> (0, 20, 56, 180));
    // The slot is 7 wide around the middle at 28 and goes 3.5 beyond the track at each end: 29 -
    // 3.5 = 25.5 and 162 + 7 = 169.
    EXPECT_EQ (sliderGeometry::verticalSlot (x, y, width, height, t), juce::Rectangle<float> (24.5f, 25.5f, 7, 169));
    // Both parts are inset by 7 on each side, leaving 56 - 14 = 42. The bar's eight rows, 103 to
    // 110, end on the row of the value line.
    EXPECT_EQ (sliderGeometry::verticalThumbBar (x, width, 103.0f, k), juce::Rectangle<float> (7, 103, 42, 8));
    EXPECT_EQ (sliderGeometry::verticalThumbLine (x, width, 110.0f, k), juce::Rectangle<float> (7, 110, 42, 1));
}

TEST (SliderGeometry, BevelOfAFractionalWellTruncates)
{
    // Position and size are each cut to whole numbers on their own; nothing is rounded up to
    // enclose the fraction.
    EXPECT_EQ (sliderGeometry::bevelOf ({ 3.0f, 10.5f, 20.0f, 40.75f }), juce::Rectangle<int> (3, 10, 20, 40));
}

TEST (SliderGeometry, HorizontalTrackAndThumb)
{
    // The track extends 4.5 beyond the given area on both sides, 182 + 9 = 191, and its height of
    // 9 is centred in the 20 rows.
    EXPECT_EQ (sliderGeometry::horizontalTrack (9, 0, 182, 20, 9.0f), juce::Rectangle<float> (4.5f, 5.5f, 191, 9));
    // The 16-pixel thumb and the 1-pixel line are both centred on 100.5, so the line fills column
    // 100 exactly.
    EXPECT_EQ (sliderGeometry::horizontalThumb (0, 100.5f), juce::Rectangle<float> (92.5f, 2, 16, 16));
    EXPECT_EQ (sliderGeometry::horizontalThumbLine (0, 100.5f), juce::Rectangle<float> (100, 2, 1, 16));
}

TEST (KnobGeometryTest, SixtyByFortyArea)
{
    const auto knob = KnobGeometry::forArea (0, 0, 60, 40);

    // The shorter side decides: 40 / 2 = 20. The other sizes follow from that radius, with the
    // stroke at 18 % of it and the discs 6 and 9 pixels smaller.
    EXPECT_FLOAT_EQ (knob.radius, 20.0f);
    EXPECT_FLOAT_EQ (knob.centreX, 30.0f);
    EXPECT_FLOAT_EQ (knob.centreY, 20.0f);
    EXPECT_FLOAT_EQ (knob.arcRadius(), 18.0f);
    EXPECT_FLOAT_EQ (knob.strokeWidth, 3.6f);
    EXPECT_FLOAT_EQ (knob.outerDiscRadius(), 14.0f);
    EXPECT_FLOAT_EQ (knob.innerDiscRadius(), 11.0f);

    // Straight up at angle 0: 3 wide, from 3.9 to 11.9 pixels above the centre.
    const auto pointer = knob.pointer (0.0f).getBounds();
    EXPECT_NEAR (pointer.getX(), 28.5f, 1e-4f);
    EXPECT_NEAR (pointer.getWidth(), 3.0f, 1e-4f);
    EXPECT_NEAR (pointer.getY(), 20.0f - 11.9f, 1e-4f);
    EXPECT_NEAR (pointer.getBottom(), 20.0f - 3.9f, 1e-4f);

    // A quarter turn points it to the right.
    const auto turned = knob.pointer (0.5f * pi).getBounds();
    EXPECT_NEAR (turned.getX(), 33.9f, 1e-4f);
    EXPECT_NEAR (turned.getRight(), 41.9f, 1e-4f);
}

TEST (KnobGeometryTest, StrokeWidthStopsGrowingAtFortyPixels)
{
    // A radius of 50 would give a stroke of 9 if it were not limited to that of radius 20. A
    // radius of 10.5 is below the limit and gives 1.89.
    EXPECT_FLOAT_EQ (KnobGeometry::forArea (0, 0, 100, 200).strokeWidth, 3.6f);
    EXPECT_FLOAT_EQ (KnobGeometry::forArea (5, 7, 21, 30).strokeWidth, 10.5f * 0.18f);
    EXPECT_FLOAT_EQ (KnobGeometry::forArea (5, 7, 21, 30).centreX, 15.5f);
}

//==============================================================================
namespace
{
    /** A 56 x 200 fader at mid-travel: its thumb line lies on row 110. */
    struct Fader
    {
        // The track runs from row 29 over 162 rows, so the value 0.5 lies at 29 + 81 = 110.
        Fader()
        {
            slider.setRange (0.0, 1.0);
            slider.setValue (0.5, juce::dontSendNotification);
            slider.setBounds (0, 0, 56, 200);
        }

        dbLinearSlider slider { "tip" };
        static constexpr int thumbLine = 110;
    };

    // Shared by the resting and the pressed test, which differ only in the two colours. It expects
    // a fader at mid-travel.
    void expectFaderThumb (const juce::Image& image, juce::Colour thumb, juce::Colour shade)
    {
        const auto line = Fader::thumbLine;

        // Top bar rows 103 to 110, the value line on row 110, the shaded bar
        // showing on rows 111 to 116 and the shadow on rows 117 to 119.
        for (int x : { 12, 40 })
        {
            // Columns 12 and 40 lie left and right of the slot, so what shows above and below the
            // thumb is the plain well.
            EXPECT_TRUE (pixelIs (image, x, line - 7, thumb)) << "top row of the thumb bar";
            EXPECT_TRUE (pixelIs (image, x, line - 1, thumb));
            EXPECT_TRUE (pixelIs (image, x, line + 1, shade));
            EXPECT_TRUE (pixelIs (image, x, line + 6, shade));
            EXPECT_TRUE (pixelIs (image, x, line + 7, over (juce::Colour (0x80000000), well), 1)) << "shadow";
            EXPECT_TRUE (pixelIs (image, x, line + 9, over (juce::Colour (0x80000000), well), 1));
            EXPECT_TRUE (pixelIs (image, x, line + 10, well)) << "below the shadow";
            EXPECT_TRUE (pixelIs (image, x, line - 8, well)) << "above the thumb";
        }

        // Away from the rounded corners the bars are 42 pixels wide from x = 7,
        // and the value line runs their whole width.
        for (int x : { 7, 48 })
        {
            EXPECT_TRUE (pixelIs (image, x, line - 4, thumb)) << x;
            EXPECT_TRUE (pixelIs (image, x, line - 3, thumb)) << x;
            EXPECT_TRUE (pixelIs (image, x, line, red)) << x;
            EXPECT_TRUE (pixelIs (image, x, line + 3, shade)) << x;
        }

        // The columns just outside the bars. They are also clear of the four-pixel bevel, so the
        // well shows undisturbed.
        for (int x : { 6, 49 })
            for (int y : { line - 4, line, line + 3 })
                EXPECT_TRUE (pixelIs (image, x, y, well)) << x << ", " << y;

        EXPECT_TRUE (pixelIs (image, 28, line, red)) << "the line crosses the slot";
    }
}

TEST_F (SliderLookAndFeelTest, FaderThumbRadiusIsNine)
{
    Fader fader;
    EXPECT_EQ (sharedLook->lookAndFeel.getSliderThumbRadius (fader.slider), 9);
}

TEST_F (SliderLookAndFeelTest, FaderDrawsItsWellBevelAndSlot)
{
    Fader fader;
    const auto image = velmora::test::render (fader.slider);

    // The well spans rows 20 to 199 and the full width; its bevel is four
    // pixels deep, full strength on the outermost ring.
    EXPECT_TRUE (pixelIs (image, 10, 60, well));
    // The bevel fades over four rings, from full strength by a quarter each: row 21 is the second
    // ring with 0.75, and row 196 the innermost at the bottom with 0.25.
    EXPECT_TRUE (pixelIs (image, 10, 20, bevelTopLeft));
    EXPECT_TRUE (pixelIs (image, 10, 21, over (bevelTopLeft.withMultipliedAlpha (0.75f), well), 1));
    EXPECT_TRUE (pixelIs (image, 10, 199, bevelBottomRight));
    EXPECT_TRUE (pixelIs (image, 10, 196, over (bevelBottomRight.withMultipliedAlpha (0.25f), well), 1));
    // The sides are drawn at three quarters of the strength of top and bottom, so even the
    // outermost column shows 0.75.
    EXPECT_TRUE (pixelIs (image, 0, 60, over (bevelTopLeft.withMultipliedAlpha (0.75f), well), 1));
    EXPECT_TRUE (pixelIs (image, 55, 60, over (bevelBottomRight.withMultipliedAlpha (0.75f), well), 1));
    EXPECT_TRUE (pixelIs (image, 4, 60, well)) << "inside the bevel";

    // The slot: 7 pixels wide from x = 24.5, so six whole columns and two halves.
    for (int x = 25; x <= 30; ++x)
        EXPECT_TRUE (pixelIs (image, x, 60, black)) << "slot column " << x;

    const auto halfSlot = over (black.withAlpha (0.5f), well);
    EXPECT_TRUE (pixelIs (image, 24, 60, halfSlot, 2));
    EXPECT_TRUE (pixelIs (image, 31, 60, halfSlot, 2));
    EXPECT_TRUE (pixelIs (image, 23, 60, well));
    EXPECT_TRUE (pixelIs (image, 32, 60, well));

    // It runs from y = 25.5 to 194.5, under the top bevel and into the bottom one.
    EXPECT_TRUE (pixelIs (image, 28, 26, black));
    EXPECT_TRUE (pixelIs (image, 28, 193, black));
}

TEST_F (SliderLookAndFeelTest, FaderThumbBarsAtRest)
{
    Fader fader;
    ASSERT_FALSE (fader.slider.isMouseButtonDown());
    expectFaderThumb (velmora::test::render (fader.slider), restingThumb, restingShade);
}

TEST_F (SliderLookAndFeelTest, FaderThumbBarsWhilePressed)
{
    Fader fader;
    // Pressing on the thumb line itself maps back to the same value. A press elsewhere could move
    // the thumb and with it every row checked.
    const velmora::test::HeldMouseButton held (fader.slider, { 28.0f, (float) Fader::thumbLine });
    ASSERT_TRUE (fader.slider.isMouseButtonDown());
    ASSERT_DOUBLE_EQ (fader.slider.getValue(), 0.5);

    expectFaderThumb (velmora::test::render (fader.slider), pressedThumb, pressedShade);
}

TEST_F (SliderLookAndFeelTest, ThumbReturnsToItsRestingColourOnRelease)
{
    Fader fader;
    {
        // Pressed and released within this block, so the render below sees the fader after a
        // complete click.
        const velmora::test::HeldMouseButton held (fader.slider, { 28.0f, (float) Fader::thumbLine });
    }
    EXPECT_FALSE (fader.slider.isMouseButtonDown());
    EXPECT_TRUE (pixelIs (velmora::test::render (fader.slider), 12, Fader::thumbLine - 4, restingThumb));
}

//==============================================================================
class HorizontalSliderTest : public SliderLookAndFeelTest,
                             public ::testing::WithParamInterface<double>
{
};

TEST_P (HorizontalSliderTest, DrawsBlackTrackAndSquareThumbWithRedLine)
{
    // 200 x 20: the thumb radius 9 is taken off both sides, so the thumb
    // centre lies at 9 + value, and values ending in .5 put it on a column.
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    // The range equals the track's 182 pixels, so one unit of value is one pixel.
    slider.setRange (0.0, 182.0);
    slider.setValue (GetParam(), juce::dontSendNotification);
    slider.setBounds (0, 0, 200, 20);

    const auto image = velmora::test::render (slider);
    // For 91.5 the centre lies at 100.5 and the line on column 100.
    const auto lineX = (int) (9.0 + GetParam());

    // The track: x 4.5 to 195.5, y 5.5 to 14.5.
    const auto trackX = lineX < 100 ? 150 : 50;
    EXPECT_TRUE (pixelIs (image, trackX, 6, black));
    EXPECT_TRUE (pixelIs (image, trackX, 13, black));
    EXPECT_TRUE (pixelIs (image, trackX, 5, over (black.withAlpha (0.5f), canvas), 2));
    EXPECT_TRUE (pixelIs (image, trackX, 14, over (black.withAlpha (0.5f), canvas), 2));
    EXPECT_TRUE (pixelIs (image, trackX, 4, canvas));
    EXPECT_TRUE (pixelIs (image, trackX, 15, canvas));

    // The 16 x 16 thumb from y = 2, with its red line down the middle.
    for (int y : { 2, 10, 17 })
    {
        EXPECT_TRUE (pixelIs (image, lineX, y, red)) << "row " << y;
        EXPECT_TRUE (pixelIs (image, lineX - 4, y, restingThumb)) << "row " << y;
        EXPECT_TRUE (pixelIs (image, lineX + 4, y, restingThumb)) << "row " << y;
    }

    EXPECT_TRUE (pixelIs (image, lineX, 1, canvas));
    EXPECT_TRUE (pixelIs (image, lineX, 18, canvas));
    // Seven columns to either side are the outermost ones fully covered: at a centre of 100.5 the
    // thumb spans 92.5 to 108.5, so 93 and 107 are whole.
    EXPECT_TRUE (pixelIs (image, lineX - 7, 10, restingThumb));
    EXPECT_TRUE (pixelIs (image, lineX + 7, 10, restingThumb));
    EXPECT_TRUE (pixelIs (image, lineX - 7, 1, canvas));
}

// One value next to each end of the travel and two between them, all ending in .5 as the column
// arithmetic requires.
INSTANTIATE_TEST_SUITE_P (AcrossTheTravel, HorizontalSliderTest, ::testing::Values (0.5, 60.5, 91.5, 181.5));

//==============================================================================
namespace
{
    /** A 60 x 60 knob with its value box below: a 60 x 40 knob area. */
    struct Knob
    {
        explicit Knob (double value)
        {
            slider.setRange (0.0, 1.0);
            slider.setValue (value, juce::dontSendNotification);
            slider.setBounds (0, 0, 60, 60);
        }

        // The pixel at a distance from the knob's centre, (30, 20), in the direction of an angle.
        juce::Point<int> at (float distance, float angle) const
        {
            return velmora::test::pixelAtAngle (30.0f, 20.0f, distance, angle);
        }

        dbRotarySlider slider { "Threshold", "tip" };
    };

    ::testing::AssertionResult knobPixelIs (const juce::Image& image, juce::Point<int> p, juce::Colour c, int tolerance = 0)
    {
        return pixelIs (image, p.x, p.y, c, tolerance);
    }
}

TEST_F (SliderLookAndFeelTest, KnobValueArcIsEmptyAtTheMinimum)
{
    Knob knob (0.0);
    const auto image = velmora::test::render (knob.slider);

    for (auto angle : { startAngle + 0.1f, 1.6f * pi, 2.0f * pi, 2.4f * pi, endAngle - 0.1f })
        EXPECT_TRUE (knobPixelIs (image, knob.at (18.0f, angle), well)) << "angle " << angle;

    EXPECT_TRUE (knobPixelIs (image, knob.at (18.0f, pi), canvas)) << "the gap at the bottom";
}

TEST_F (SliderLookAndFeelTest, KnobValueArcCoversTheWholeRingAtTheMaximum)
{
    Knob knob (1.0);
    const auto image = velmora::test::render (knob.slider);

    for (auto angle : { startAngle + 0.1f, 1.6f * pi, 2.0f * pi, 2.4f * pi, endAngle - 0.1f })
        EXPECT_TRUE (knobPixelIs (image, knob.at (18.0f, angle), arcValue)) << "angle " << angle;

    EXPECT_TRUE (knobPixelIs (image, knob.at (18.0f, pi), canvas));
}

TEST_F (SliderLookAndFeelTest, KnobValueArcEndsAtThePointer)
{
    Knob knob (0.5);    // angle 2 pi: straight up
    const auto image = velmora::test::render (knob.slider);

    // The angles lie 0.3 pi before and after the pointer: the first belongs to the value arc, the
    // second to the empty rest of the ring.
    EXPECT_TRUE (knobPixelIs (image, knob.at (18.0f, 1.7f * pi), arcValue));
    EXPECT_TRUE (knobPixelIs (image, knob.at (18.0f, 2.3f * pi), well));

    // Red pointer from 3.9 to 11.9 pixels out, straight up.
    EXPECT_TRUE (knobPixelIs (image, { 30, 20 - 5 }, red));
    EXPECT_TRUE (knobPixelIs (image, { 30, 20 - 11 }, red));
    EXPECT_TRUE (knobPixelIs (image, { 29, 20 - 8 }, red));
    EXPECT_FALSE (knobPixelIs (image, { 30, 20 - 2 }, red, 40)) << "the pointer stops short of the centre";
    EXPECT_FALSE (knobPixelIs (image, { 27, 20 - 8 }, red, 40)) << "the pointer is 3 pixels wide";
}

TEST_F (SliderLookAndFeelTest, KnobDiscsAndPointerAtRest)
{
    Knob knob (0.0);    // pointer at the start angle, lower left
    const auto image = velmora::test::render (knob.slider);

    for (auto angle : { 0.0f, 0.5f * pi, pi })
    {
        // Distance 12.5 lies between the disc radii of 11 and 14, and 7 lies within the inner
        // disc. None of the three angles meets the pointer at 1.2 pi.
        EXPECT_TRUE (knobPixelIs (image, knob.at (12.5f, angle), restingThumb)) << "outer disc, angle " << angle;
        EXPECT_TRUE (knobPixelIs (image, knob.at (7.0f, angle), restingInnerDisc)) << "inner disc";
    }

    EXPECT_TRUE (knobPixelIs (image, knob.at (8.0f, startAngle), red, 8));
    // The outer disc ends at 14 and the ring's stroke begins at 18 - 1.8 = 16.2, so the background
    // shows between them.
    EXPECT_TRUE (knobPixelIs (image, knob.at (15.5f, 0.5f * pi), canvas, 4)) << "between disc and ring";
}

TEST_F (SliderLookAndFeelTest, KnobDiscIsThePlainThumbColourWhilePressed)
{
    Knob knob (0.0);
    const velmora::test::HeldMouseButton held (knob.slider, { 30.0f, 20.0f });
    ASSERT_TRUE (knob.slider.isMouseButtonDown());

    const auto image = velmora::test::render (knob.slider);

    // The diagonal at 1.25 pi is left out because the pointer lies there.
    for (auto angle : { 0.25f * pi, 0.75f * pi, 1.75f * pi })
    {
        EXPECT_TRUE (knobPixelIs (image, knob.at (12.5f, angle), pressedThumb)) << "angle " << angle;
        // At distance 2 no angle can hit the pointer, which begins 3.9 pixels from the centre.
        EXPECT_TRUE (knobPixelIs (image, knob.at (2.0f, angle + 0.2f), pressedInnerDisc));
    }
}

// With a radius of 8 the inner disc would come out at 8 - 9 = -1, so only the outer disc is left
// to draw.
TEST_F (SliderLookAndFeelTest, KnobTooSmallForTheInnerDiscLeavesItOut)
{
    // r = 8: the outer disc has radius 2, the inner one none at all.
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setRange (0.0, 1.0);
    slider.setBounds (0, 0, 16, 16);

    const auto image = velmora::test::render (slider);

    // Both pixels touch the centre (8, 8) from above, away from the pointer, which points to the
    // lower left at the minimum.
    for (auto p : { juce::Point<int> (7, 7), juce::Point<int> (8, 7) })
        EXPECT_TRUE (pixelIs (image, p.x, p.y, restingThumb)) << p.toString();
}
