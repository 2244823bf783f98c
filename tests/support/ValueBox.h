#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora::test
{

/** The value box of a slider: its Label child that is not the given title
    (a knob of the suite carries its title label as a child too). Null when
    the slider shows no value box.
*/
inline juce::Label* valueBoxOf (juce::Slider& slider, const juce::Label* title = nullptr)
{
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label != title)
            return label;

    return nullptr;
}

} // namespace velmora::test
