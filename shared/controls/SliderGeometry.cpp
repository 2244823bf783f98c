/*
 * Works out where the parts of linear sliders and knobs go, without drawing anything. The slider
 * functions keep no state: each derives its rectangle from the track area, the thumb radius or the
 * thumb position in pixels. A knob is measured first by forArea(), and disc() and pointer() then
 * place their shapes by the centre and radius it stored.
 */
#include "SliderGeometry.h"

namespace velmora
{

namespace sliderGeometry
{
    juce::Rectangle<float> verticalWell (int x, int y, int width, int height, float t)
    {
        // With y = 10, height = 100 and t = 8 the well runs from 2 to 118, so a thumb at either
        // end of the travel still has it behind.
        return { (float) x, (float) y - t, (float) width, (float) height + 2.0f * t };
    }

    juce::Rectangle<int> bevelOf (juce::Rectangle<float> well)
    {
        // The casts drop the fraction rather than round: a well at 2.7 gets its bevel at 2.
        return { (int) well.getX(), (int) well.getY(), (int) well.getWidth(), (int) well.getHeight() };
    }

    juce::Rectangle<float> verticalSlot (int x, int y, int width, int height, float t)
    {
        const auto slotWidth = t - 2.0f;
        // The slot passes each end of the track area by half its own width: t = 8 makes it 6 wide
        // and 3 longer at both ends.
        return { (float) x + (float) width * 0.5f - slotWidth * 0.5f,
                 (float) y - slotWidth * 0.5f,
                 slotWidth,
                 (float) height + t - 2.0f };
    }

    juce::Rectangle<float> horizontalTrack (int x, int y, int width, int height, float t)
    {
        return { (float) x - t * 0.5f,
                 (float) y + (float) height * 0.5f - t * 0.5f,
                 (float) width + t,
                 t };
    }

    juce::Rectangle<float> verticalThumbBar (int x, int width, float top, float k)
    {
        return { (float) x + (float) width * 0.5f - 3.0f * k, top, 6.0f * k, k + 1.0f };
    }

    juce::Rectangle<float> verticalThumbLine (int x, int width, float sliderPos, float k)
    {
        return { (float) x + (float) width * 0.5f - 3.0f * k, sliderPos, 6.0f * k, 1.0f };
    }

    juce::Rectangle<float> horizontalThumb (int y, float sliderPos)
    {
        return { sliderPos - 8.0f, (float) y + 2.0f, 16.0f, 16.0f };
    }

    juce::Rectangle<float> horizontalThumbLine (int y, float sliderPos)
    {
        return { sliderPos - 0.5f, (float) y + 2.0f, 1.0f, 16.0f };
    }
}

//==============================================================================
KnobGeometry KnobGeometry::forArea (int x, int y, int width, int height)
{
    KnobGeometry knob;
    knob.radius = juce::jmin ((float) width * 0.5f, (float) height * 0.5f);
    knob.centreX = (float) x + (float) width * 0.5f;
    knob.centreY = (float) y + (float) height * 0.5f;
    // The stroke grows with the smaller side up to 40 pixels and then stays at 20 * 0.18 = 3.6.
    knob.strokeWidth = juce::jmin ((float) juce::jmin (width, height) * 0.5f, 20.0f) * 0.18f;
    return knob;
}

float KnobGeometry::angleAt (float proportion, float startAngle, float endAngle) noexcept
{
    return startAngle + proportion * (endAngle - startAngle);
}

juce::Rectangle<float> KnobGeometry::disc (float discRadius) const noexcept
{
    return { centreX - discRadius, centreY - discRadius, 2.0f * discRadius, 2.0f * discRadius };
}

juce::Path KnobGeometry::pointer (float angle) const
{
    juce::Path p;
    // The y axis points down, so the negative start and height make the bar reach upwards from the
    // origin.
    p.addRectangle (-0.075f * radius, -0.195f * radius, 0.15f * radius, -0.4f * radius);
    // The rotation turns about the origin, so it has to come before the move to the knob's centre;
    // the other way round the bar would swing away from the knob.
    p.applyTransform (juce::AffineTransform::rotation (angle).translated (centreX, centreY));
    return p;
}

} // namespace velmora
