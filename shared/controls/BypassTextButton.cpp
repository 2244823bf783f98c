/*
 * Keeps a toggle button's caption in step with its state, once at construction and again after
 * each click.
 */
#include "BypassTextButton.h"

namespace velmora
{

ProductBypassButton::ProductBypassButton (juce::AudioProcessor&)
{
    setClickingTogglesState (true);
    setTooltip ("Enables internal bypassing.");
    setColour (juce::TextButton::buttonOnColourId, juce::Colour (onColour));
    setColour (juce::TextButton::textColourOnId, juce::Colour (onTextColour));
    showState();
}

ProductBypassButton::~ProductBypassButton() = default;

// JUCE flips the toggle state before calling this, so the caption shows the new state.
void ProductBypassButton::clicked()
{
    showState();
}

void ProductBypassButton::showState()
{
    setButtonText (getToggleState() ? "Bypassed" : "Active");
}

} // namespace velmora
