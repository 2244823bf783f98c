/*
 * Applies one common style to a slider and its title label, both owned by the caller.
 */
#include "KnobSetUp.h"

namespace velmora
{

void setUpTitledKnob (juce::Slider& knob, juce::Label& titleLabel, const juce::String& name,
                      const juce::String& tooltip, int valueBoxWidth)
{
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The false means not read-only, so values can be typed; 20 is the box height.
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, valueBoxWidth, 20);
    knob.setTooltip (tooltip);

    knob.addAndMakeVisible (titleLabel);
    titleLabel.setColour (juce::Label::textColourId, juce::Colour (knobTitleColour));
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setText (name, juce::dontSendNotification);
    // The false places the title above the knob, not to its left. The label then follows the knob
    // as it moves, so its position needs no layout code.
    titleLabel.attachToComponent (&knob, false);
}

} // namespace velmora
