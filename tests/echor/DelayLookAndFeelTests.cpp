/*
 * Checks the arithmetic and the drawing of DelayLookAndFeel by rendering into images and comparing
 * single pixels with computed colours. The geometry tests call the static helpers for the well and
 * the arc opacities directly, and the drawing tests look for the same numbers in a painted track
 * and knob. Horizontal sliders are compared with the suite's look instead of with fixed colours.
 * Where a translucent colour lies on another one, the expected value is blended with over(), so
 * the constants below stay the plain, unblended colours.
 */
#include "DelayLookAndFeel.h"

#include "support/PixelChecks.h"

namespace velmora::test::delayLook
{

namespace
{
    const juce::Colour well { 0xff0a1818 }, black { 0xff000000 }, goldenrod { 0xffdaa520 };
    const juce::Colour bevelTopLeft { 0xff050c0c }, bevelBottomRight { 0xff4d5555 };
    const juce::Colour canvas { canvasColour };

    constexpr float pi = juce::MathConstants<float>::pi;
    // Angles run clockwise from the top, so 2 pi points straight up and pi straight down. The
    // travel is 1.6 pi long and leaves a gap of 0.4 pi around the bottom.
    constexpr float startAngle = 1.2f * pi, endAngle = 2.8f * pi, middle = 2.0f * pi;

    /** A 60 x 40 knob area drawn with the delay look at a position of its travel. */
    juce::Image knobAt (DelayLookAndFeel& look, double value)
    {
        juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        knob.setLookAndFeel (&look);
        knob.setRange (0.0, 1.0);
        knob.setValue (value, juce::dontSendNotification);
        knob.setBounds (0, 0, 60, 40);
        const auto image = render (knob);
        // The look belongs to the caller, so the knob lets go of it before it goes out of scope.
        knob.setLookAndFeel (nullptr);
        return image;
    }

    ::testing::AssertionResult ringIs (const juce::Image& image, float angle, juce::Colour expected, int tolerance = 1)
    {
        // The centre of the 60 x 40 area is 30, 20, and a radius of 18 falls on the band of the
        // arc. The default tolerance of 1 leaves room for rounding in the blend.
        const auto p = pixelAtAngle (30.0f, 20.0f, 18.0f, angle);
        return pixelIs (image, p.x, p.y, expected, tolerance);
    }
}

TEST (DelayLookAndFeelGeometry, WellEndsFortyPixelsShortOfTheTrack)
{
    // The thumb radius of 9 extends the well at both ends: y is 29 - 9 = 20 and the height 96 + 18
    // = 114, while the width is 145 - 40 = 105.
    EXPECT_EQ (DelayLookAndFeel::narrowWell (0, 29, 145, 96, 9.0f), juce::Rectangle<float> (0, 20, 105, 114));
    EXPECT_EQ (DelayLookAndFeel::narrowWell (17, 40, 56, 100, 9.0f), juce::Rectangle<float> (17, 31, 16, 118));
}

TEST (DelayLookAndFeelGeometry, HalfArcOpacitiesFollowThePosition)
{
    // The alphas are 255 times (1 - position) and 255 times position, rounded: 0.25 gives 191.25
    // and 63.75, hence 191 and 64. The last two rows require positions outside 0 to 1 to be
    // clamped.
    const struct { float position; juce::uint8 first, second; } rows[] = {
        { 0.0f, 255, 0 }, { 0.25f, 191, 64 }, { 0.5f, 128, 128 }, { 1.0f, 0, 255 }, { -0.5f, 255, 0 }, { 1.5f, 0, 255 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.position);
        EXPECT_EQ (DelayLookAndFeel::firstHalfColour (row.position), goldenrod.withAlpha (row.first));
        EXPECT_EQ (DelayLookAndFeel::secondHalfColour (row.position), goldenrod.withAlpha (row.second));
    }
}

TEST (DelayLookAndFeelDrawing, VerticalTrackHasANarrowWellAndTheSlotCentredOnTheWholeWidth)
{
    DelayLookAndFeel look;
    juce::Slider track (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    track.setBounds (0, 0, 145, 145);
    // The rows probed below depend on this radius: the well starts at 20 - 9 = 11 and is 105 + 18
    // = 123 high, so its last row is 133.
    ASSERT_EQ (look.getSliderThumbRadius (track), 9);

    juce::Image image (juce::Image::ARGB, 145, 145, true);
    {
        juce::Graphics g (image);
        g.fillAll (canvas);
        look.drawLinearSliderBackground (g, 0, 20, 145, 105, 60.0f, 125.0f, 20.0f, juce::Slider::LinearVertical, track);
    }

    // The well from x 0 to 104 over rows 11 to 133, its bevel on its own edges.
    EXPECT_TRUE (pixelIs (image, 30, 60, well));
    EXPECT_TRUE (pixelIs (image, 100, 60, well));
    // The bevel's side edges are laid on at three quarters of their opacity and so mix with the
    // well, while its top and bottom edges keep the plain bevel colours.
    EXPECT_TRUE (pixelIs (image, 104, 60, over (bevelBottomRight.withMultipliedAlpha (0.75f), well), 1)) << "right bevel";
    EXPECT_TRUE (pixelIs (image, 0, 60, over (bevelTopLeft.withMultipliedAlpha (0.75f), well), 1)) << "left bevel";
    EXPECT_TRUE (pixelIs (image, 30, 11, bevelTopLeft));
    EXPECT_TRUE (pixelIs (image, 30, 133, bevelBottomRight));
    EXPECT_TRUE (pixelIs (image, 105, 60, canvas)) << "past the well";
    EXPECT_TRUE (pixelIs (image, 140, 60, canvas));

    // The slot: 7 wide from 69 to 76, around the track's centre at 72.5.
    for (int x = 70; x <= 75; ++x)
        EXPECT_TRUE (pixelIs (image, x, 60, black)) << x;

    // Columns 69 and 76, next to the slot's ends, are not probed; by 68 and 77 the well must show
    // again.
    EXPECT_TRUE (pixelIs (image, 68, 60, well));
    EXPECT_TRUE (pixelIs (image, 77, 60, well));
}

TEST (DelayLookAndFeelDrawing, HorizontalSlidersLookAsWithTheSuitesLook)
{
    DelayLookAndFeel delayLook;
    SliderLookAndFeel suiteLook;

    const auto draw = [] (juce::LookAndFeel& look)
    {
        juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
        slider.setLookAndFeel (&look);
        slider.setRange (0.0, 1.0);
        slider.setValue (0.3, juce::dontSendNotification);
        slider.setBounds (0, 0, 200, 20);
        const auto image = render (slider);
        slider.setLookAndFeel (nullptr);
        return image;
    };

    // Both images come from identical sliders, so only the look can make them differ. The first
    // differing pixel ends the test, which avoids up to 4000 failure messages.
    const auto a = draw (delayLook), b = draw (suiteLook);

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ (a.getPixelAt (x, y), b.getPixelAt (x, y)) << x << ", " << y;
}

TEST (DelayLookAndFeelDrawing, KnobShowsItsPositionByTheOpacityOfTwoHalfArcs)
{
    DelayLookAndFeel look;

    const struct { double value; juce::uint8 first, second; } rows[] = {
        { 0.0, 255, 0 }, { 0.25, 191, 64 }, { 0.5, 128, 128 }, { 1.0, 0, 255 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.value);
        const auto image = knobAt (look, row.value);

        // Each half over the dark background arc, whatever the pointer's angle.
        for (auto angle : { startAngle + 0.1f, 1.6f * pi, middle - 0.1f })
            EXPECT_TRUE (ringIs (image, angle, over (goldenrod.withAlpha (row.first), well))) << "first half at " << angle;

        for (auto angle : { middle + 0.1f, 2.4f * pi, endAngle - 0.1f })
            EXPECT_TRUE (ringIs (image, angle, over (goldenrod.withAlpha (row.second), well))) << "second half at " << angle;

        EXPECT_TRUE (ringIs (image, pi, canvas, 0)) << "the gap at the bottom";

        // The pointer still turns with the value.
        const auto angle = startAngle + (float) row.value * (endAngle - startAngle);
        // A radius of 9 lies on the pointer and well inside the arc at 18. A value of 0.25, for
        // example, turns it to 1.2 pi + 0.25 * 1.6 pi = 1.6 pi. The tolerance of 60 leaves room
        // for antialiasing.
        const auto tip = pixelAtAngle (30.0f, 20.0f, 9.0f, angle);
        EXPECT_TRUE (pixelIs (image, tip.x, tip.y, juce::Colours::red, 60)) << "pointer";
    }
}

} // namespace velmora::test::delayLook
