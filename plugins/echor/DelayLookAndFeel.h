#pragma once

#include "controls/SliderLookAndFeel.h"

/** Echor's variant of the suite's look-and-feel, for its wet/dry knobs and
    delay time controls: the well behind a vertical track ends 40 pixels short
    of the track's right edge (the note buttons sit on it), and a knob's value
    arc is two fixed half arcs whose opacities show the position, which suits
    a balance whose centre is the neutral setting.
*/
class DelayLookAndFeel : public velmora::SliderLookAndFeel
{
public:
    DelayLookAndFeel() = default;

    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     juce::Slider::SliderStyle, juce::Slider&) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;

    /** How much narrower the well is than the track. */
    static constexpr int wellShortfall = 40;

    /** The well behind a vertical track: the suite's, 40 pixels narrower. */
    static juce::Rectangle<float> narrowWell (int x, int y, int width, int height, float thumbRadius);

    /** The colours of the two half arcs, from the start to the middle of the
        travel and from the middle to the end, at a position of the travel.
    */
    static juce::Colour firstHalfColour (float sliderPosProportional);
    static juce::Colour secondHalfColour (float sliderPosProportional);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DelayLookAndFeel)
};
