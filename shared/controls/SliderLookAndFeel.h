#pragma once

#include "SliderGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The suite's one look-and-feel: LookAndFeel_V3 with its own fader track,
    fader thumb and knob. Every other control keeps the base's drawing and
    colours, so no colour id is set here.

    The pieces of each operation are protected so that a variant (Echor's
    delay look) can swap one piece and keep the rest.
*/
class SliderLookAndFeel : public juce::LookAndFeel_V3
{
public:
    SliderLookAndFeel() = default;

    //==============================================================================
    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     juce::Slider::SliderStyle, juce::Slider&) override;

    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height,
                                float sliderPos, float minSliderPos, float maxSliderPos,
                                juce::Slider::SliderStyle, juce::Slider&) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;

    //==============================================================================
    static constexpr juce::uint32 shadowColour           = 0x80000000;
    static constexpr juce::uint32 markColour             = 0xffff0000;  // knob pointer and thumb line
    static constexpr juce::uint32 blackColour            = 0xff000000;
    static constexpr juce::uint32 wellColour             = 0xff0a1818;
    static constexpr juce::uint32 bevelTopLeftColour     = 0xff050c0c;
    static constexpr juce::uint32 bevelBottomRightColour = 0xff4d5555;
    static constexpr juce::uint32 knobArcValueColour     = 0xffdaa520;

    /** The thumb and knob colour: the slider's thumb colour as it is while a
        mouse button is held on the slider, a little toned down otherwise.
    */
    static juce::Colour thumbColour (juce::Colour sliderThumbColour, bool pressed);

    /** The thumb colour the given slider is drawn with now. */
    static juce::Colour thumbColourOf (const juce::Slider&);

    /** The shaded bar under a fader thumb. */
    static juce::Colour shadeOf (juce::Colour thumb);

protected:
    /** The dark well with its bevel behind a vertical track. */
    static void drawWell (juce::Graphics&, juce::Rectangle<float> well);

    static void drawVerticalSlot (juce::Graphics&, int x, int y, int width, int height, float thumbRadius);
    static void drawHorizontalTrack (juce::Graphics&, int x, int y, int width, int height, float thumbRadius);

    /** One arc of the knob ring, from one angle to another. */
    static void strokeKnobArc (juce::Graphics&, const KnobGeometry&, float fromAngle, float toAngle);

    /** The two discs and the pointer at the given angle. */
    static void drawKnobBody (juce::Graphics&, const KnobGeometry&, juce::Colour thumb, float angle);

    /** A slider's thumb radius as a float, the t of the track geometry. */
    float thumbRadiusOf (juce::Slider& slider)    { return (float) getSliderThumbRadius (slider); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLookAndFeel)
};

} // namespace velmora
