#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** A vertical fader for a linear gain, its editable value box above it
    showing and taking decibels with one decimal.
*/
class dbLinearSlider : public juce::Slider
{
public:
    explicit dbLinearSlider (const juce::String& tooltip);

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (dbLinearSlider)
};

} // namespace velmora
