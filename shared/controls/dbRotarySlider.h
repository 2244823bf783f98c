#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** A knob for a linear gain whose value box shows and takes decibels with
    two decimals, with a yellow title above it.
*/
class dbRotarySlider : public juce::Slider
{
public:
    dbRotarySlider (const juce::String& name, const juce::String& tooltip);
    ~dbRotarySlider() override;

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;

    juce::Label titleLabel { {}, {} };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (dbRotarySlider)
};

} // namespace velmora
