/*
 * Paints the suite's faders and knobs with the shapes SliderGeometry works out. JUCE enters
 * through the three overridden draw methods, which choose colours and leave most track and knob
 * parts to the protected helpers. Nothing is kept between calls: the thumb colour is derived again
 * from the slider's colour and mouse state on every paint. Later fills cover earlier ones, so the
 * order of the drawing calls is part of the look.
 */
#include "SliderLookAndFeel.h"

namespace velmora
{

juce::Colour SliderLookAndFeel::thumbColour (juce::Colour sliderThumbColour, bool pressed)
{
    // contrasting() lays a little black over a bright colour and a little white over a dark one,
    // so the resting thumb differs from the pressed one whatever colour the slider has.
    return pressed ? sliderThumbColour : sliderThumbColour.contrasting (0.2f);
}

juce::Colour SliderLookAndFeel::thumbColourOf (const juce::Slider& slider)
{
    return thumbColour (slider.findColour (juce::Slider::thumbColourId), slider.isMouseButtonDown());
}

juce::Colour SliderLookAndFeel::shadeOf (juce::Colour thumb)
{
    // Each of red, green and blue times 1 / 1.8, truncated; alpha kept.
    return thumb.darker (0.8f);
}

//==============================================================================
void SliderLookAndFeel::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                                    float, float, float,
                                                    juce::Slider::SliderStyle, juce::Slider& slider)
{
    // The slider's own style decides, not the style argument.
    const auto t = thumbRadiusOf (slider);

    // A horizontal slider gets its track alone; the well and bevel belong to vertical ones.
    if (slider.isHorizontal())
    {
        drawHorizontalTrack (g, x, y, width, height, t);
        return;
    }

    // The well has to be filled before the slot, which lies on top of it.
    drawWell (g, sliderGeometry::verticalWell (x, y, width, height, t));
    drawVerticalSlot (g, x, y, width, height, t);
}

void SliderLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int,
                                               float sliderPos, float, float,
                                               juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // A thumb radius of 8 gives k = 6, and so bars 36 wide and 7 high.
    const auto k = thumbRadiusOf (slider) - 2.0f;
    const auto c = thumbColourOf (slider);

    // Here the style argument decides, and every style other than LinearVertical takes the
    // horizontal thumb below.
    if (style == juce::Slider::LinearVertical)
    {
        using sliderGeometry::verticalThumbBar;

        // Three overlapping bars, back to front. With sliderPos = 100 and k = 6 the shadow covers
        // 102 to 109, the shaded bar 99 to 106 and the face 94 to 101, which leaves the shade
        // visible from 101 to 106 and the shadow from 106 to 109.
        g.setColour (juce::Colour (shadowColour));
        g.fillRoundedRectangle (verticalThumbBar (x, width, sliderPos + 2.0f, k), 3.0f);
        g.setColour (shadeOf (c));
        g.fillRoundedRectangle (verticalThumbBar (x, width, sliderPos - 1.0f, k), 3.0f);
        g.setColour (c);
        g.fillRoundedRectangle (verticalThumbBar (x, width, sliderPos - k, k), 3.0f);

        g.setColour (juce::Colour (markColour));
        // The line fills the lowest pixel of the face, from sliderPos to sliderPos + 1, so it has
        // to be drawn after the bars.
        g.fillRect (sliderGeometry::verticalThumbLine (x, width, sliderPos, k));
        return;
    }

    g.setColour (c);
    g.fillRoundedRectangle (sliderGeometry::horizontalThumb (y, sliderPos), 3.0f);
    g.setColour (juce::Colour (markColour));
    g.fillRect (sliderGeometry::horizontalThumbLine (y, sliderPos));
}

void SliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPosProportional, float rotaryStartAngle,
                                          float rotaryEndAngle, juce::Slider& slider)
{
    const auto knob = KnobGeometry::forArea (x, y, width, height);
    const auto angle = KnobGeometry::angleAt (sliderPosProportional, rotaryStartAngle, rotaryEndAngle);
    const auto c = thumbColourOf (slider);

    // The whole ring goes down first in the well colour; the value arc then covers it from the
    // start angle to the current one, and what stays dark is the travel left.
    g.setColour (juce::Colour (wellColour));
    strokeKnobArc (g, knob, rotaryStartAngle, rotaryEndAngle);

    g.setColour (juce::Colour (knobArcValueColour));
    strokeKnobArc (g, knob, rotaryStartAngle, angle);

    drawKnobBody (g, knob, c, angle);
}

//==============================================================================
void SliderLookAndFeel::drawWell (juce::Graphics& g, juce::Rectangle<float> well)
{
    g.setColour (juce::Colour (wellColour));
    juce::Path wellPath;
    wellPath.addRectangle (well);
    g.fillPath (wellPath);

    // drawBevel() takes whole pixels, hence the integer copy of the well. The two flags ask for a
    // graded bevel with its sharp edge on the outside.
    const auto bevel = sliderGeometry::bevelOf (well);
    juce::LookAndFeel_V2::drawBevel (g, bevel.getX(), bevel.getY(), bevel.getWidth(), bevel.getHeight(), 4,
                                     juce::Colour (bevelTopLeftColour), juce::Colour (bevelBottomRightColour),
                                     true, true);
}

void SliderLookAndFeel::drawVerticalSlot (juce::Graphics& g, int x, int y, int width, int height, float thumbRadius)
{
    g.setColour (juce::Colour (blackColour));
    g.fillRoundedRectangle (sliderGeometry::verticalSlot (x, y, width, height, thumbRadius), 5.0f);
}

void SliderLookAndFeel::drawHorizontalTrack (juce::Graphics& g, int x, int y, int width, int height, float thumbRadius)
{
    g.setColour (juce::Colour (blackColour));
    g.fillRoundedRectangle (sliderGeometry::horizontalTrack (x, y, width, height, thumbRadius), 5.0f);
}

void SliderLookAndFeel::strokeKnobArc (juce::Graphics& g, const KnobGeometry& knob, float fromAngle, float toAngle)
{
    juce::Path arc;
    // The last argument starts a new sub-path; without it a line would lead from the path's
    // current point to the arc. At the widest stroke, 3.6, the ring reaches r - 2 + 1.8 = r - 0.2
    // and stays within the knob's radius.
    arc.addCentredArc (knob.centreX, knob.centreY, knob.arcRadius(), knob.arcRadius(),
                       0.0f, fromAngle, toAngle, true);
    g.strokePath (arc, juce::PathStrokeType (knob.strokeWidth));
}

void SliderLookAndFeel::drawKnobBody (juce::Graphics& g, const KnobGeometry& knob, juce::Colour thumb, float angle)
{
    // A knob too small for a disc leaves it out rather than drawing it inside out.
    const auto fillDisc = [&] (float discRadius, juce::Colour colour)
    {
        // An area 16 pixels wide and high has r = 8: the outer disc gets radius 2, while the inner
        // one would get -1 and is skipped.
        if (discRadius > 0.0f)
        {
            g.setColour (colour);
            g.fillEllipse (knob.disc (discRadius));
        }
    };

    // The inner disc is 3 pixels smaller in radius, so the outer one remains as a rim; the pointer
    // comes last to lie over both.
    fillDisc (knob.outerDiscRadius(), thumb);
    fillDisc (knob.innerDiscRadius(), thumb.contrasting (0.5f));

    g.setColour (juce::Colour (markColour));
    g.fillPath (knob.pointer (angle));
}

} // namespace velmora
