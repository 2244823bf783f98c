#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The set-up every titled knob gets: the rotary drag style, an editable
    value box below it, its tooltip, and the title label in yellow attached
    above it (JUCE moves the label into the knob's parent and keeps it there).
*/
void setUpTitledKnob (juce::Slider& knob, juce::Label& titleLabel, const juce::String& name,
                      const juce::String& tooltip, int valueBoxWidth);

inline constexpr juce::uint32 knobTitleColour = 0xffffff00;

} // namespace velmora
