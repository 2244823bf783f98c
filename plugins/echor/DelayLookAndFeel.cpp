/*
 * Draws the two controls that differ from the suite's sliders: a vertical track with a narrowed
 * well, and a knob whose value arc cross-fades between two halves. The static functions work out a
 * rectangle or a colour from their arguments alone, and the draw methods pass the results to
 * inherited helpers such as drawWell and strokeKnobArc. Horizontal sliders go to the base class
 * unchanged. Nothing is stored between calls, so one object can serve several controls.
 */
#include "DelayLookAndFeel.h"

juce::Rectangle<float> DelayLookAndFeel::narrowWell (int x, int y, int width, int height, float thumbRadius)
{
    return velmora::sliderGeometry::verticalWell (x, y, width, height, thumbRadius)
               .withTrimmedRight ((float) wellShortfall);
}

juce::Colour DelayLookAndFeel::firstHalfColour (float sliderPosProportional)
{
    // Expects a position from 0 to 1. At 0.25 this half has opacity 0.75 and the second half 0.25;
    // at the centre both have 0.5.
    return juce::Colour (knobArcValueColour).withAlpha (1.0f - sliderPosProportional);
}

juce::Colour DelayLookAndFeel::secondHalfColour (float sliderPosProportional)
{
    return juce::Colour (knobArcValueColour).withAlpha (sliderPosProportional);
}

void DelayLookAndFeel::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                                   float sliderPos, float minSliderPos, float maxSliderPos,
                                                   juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (slider.isHorizontal())
    {
        SliderLookAndFeel::drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos,
                                                       maxSliderPos, style, slider);
        return;
    }

    // The slot stays centred on the whole track.
    const auto t = thumbRadiusOf (slider);
    drawWell (g, narrowWell (x, y, width, height, t));
    drawVerticalSlot (g, x, y, width, height, t);
}

void DelayLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                         float sliderPosProportional, float rotaryStartAngle,
                                         float rotaryEndAngle, juce::Slider& slider)
{
    const auto knob = velmora::KnobGeometry::forArea (x, y, width, height);
    const auto angle = velmora::KnobGeometry::angleAt (sliderPosProportional, rotaryStartAngle, rotaryEndAngle);
    const auto middle = rotaryStartAngle + (rotaryEndAngle - rotaryStartAngle) * 0.5f;

    // The full arc goes down first, because the value arcs are translucent and blend with what
    // lies under them. The body is drawn last, over all three.
    g.setColour (juce::Colour (wellColour));
    strokeKnobArc (g, knob, rotaryStartAngle, rotaryEndAngle);

    g.setColour (firstHalfColour (sliderPosProportional));
    strokeKnobArc (g, knob, rotaryStartAngle, middle);

    g.setColour (secondHalfColour (sliderPosProportional));
    strokeKnobArc (g, knob, middle, rotaryEndAngle);

    drawKnobBody (g, knob, thumbColourOf (slider), angle);
}
