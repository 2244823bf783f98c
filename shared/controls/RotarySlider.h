#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** A knob with an editable value box below it and a yellow title above it.
    The value text is the parameter's own, through its attachment.
*/
class RotarySlider : public juce::Slider
{
public:
    RotarySlider (const juce::String& name, const juce::String& tooltip);
    ~RotarySlider() override;

    juce::Label titleLabel { {}, {} };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotarySlider)
};

} // namespace velmora
