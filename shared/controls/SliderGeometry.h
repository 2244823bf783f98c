#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora
{

/** Where the suite's look-and-feel draws the parts of a linear slider. x, y,
    width and height are the track area JUCE hands the look-and-feel, t the
    slider's thumb radius and k that radius less 2.
*/
namespace sliderGeometry
{
    /** The dark well behind a vertical track: the track area stretched by t
        at both ends.
    */
    juce::Rectangle<float> verticalWell (int x, int y, int width, int height, float t);

    /** The bevel drawn over a well, on whole pixels. */
    juce::Rectangle<int> bevelOf (juce::Rectangle<float> well);

    /** The black slot down the middle of a vertical track, t - 2 wide. */
    juce::Rectangle<float> verticalSlot (int x, int y, int width, int height, float t);

    /** The black track of a horizontal slider, t high. */
    juce::Rectangle<float> horizontalTrack (int x, int y, int width, int height, float t);

    /** One of the three bars of a vertical thumb, 6k wide and k + 1 high. */
    juce::Rectangle<float> verticalThumbBar (int x, int width, float top, float k);

    /** The one-pixel line across a vertical thumb that marks the value. */
    juce::Rectangle<float> verticalThumbLine (int x, int width, float sliderPos, float k);

    /** The 16 x 16 thumb of a horizontal slider. */
    juce::Rectangle<float> horizontalThumb (int y, float sliderPos);

    /** The one-pixel line down the middle of a horizontal thumb. */
    juce::Rectangle<float> horizontalThumbLine (int y, float sliderPos);
}

//==============================================================================
/** The measures of a knob drawn into a given area. */
struct KnobGeometry
{
    static KnobGeometry forArea (int x, int y, int width, int height);

    /** The angle of a proportion of the travel between two angles. */
    static float angleAt (float proportion, float startAngle, float endAngle) noexcept;

    float radius = 0.0f;        // r: half the smaller side
    float centreX = 0.0f, centreY = 0.0f;
    float strokeWidth = 0.0f;   // width of the ring arcs

    float arcRadius() const noexcept            { return radius - 2.0f; }
    float outerDiscRadius() const noexcept      { return radius - 6.0f; }
    float innerDiscRadius() const noexcept      { return radius - 9.0f; }

    /** The disc of a given radius around the centre. */
    juce::Rectangle<float> disc (float discRadius) const noexcept;

    /** The pointer, a bar from 0.195 r to 0.595 r out from the centre,
        turned clockwise by the angle from straight up.
    */
    juce::Path pointer (float angle) const;
};

} // namespace velmora
