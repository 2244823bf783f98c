#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Scopio's horizontal slider with its editable value box above. In decibel
    mode it shows and takes a linear gain in decibels with two decimals
    ("-50.00 dB", "+0.00 dB", "-INF dB" at -100 dB and below); in plain mode
    the value's own number text.
*/
class HorizontalSlider : public juce::Slider
{
public:
    explicit HorizontalSlider (bool showDecibels);
    ~HorizontalSlider() override;

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;

    const bool showDecibels;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalSlider)
};
