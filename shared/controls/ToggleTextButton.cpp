/*
 * Keeps the button's text in step with its toggle state, once on construction and again on each
 * clicked().
 */
#include "ToggleTextButton.h"

namespace velmora
{

ToggleTextButton::ToggleTextButton (const juce::String& textWhenOn, const juce::String& textWhenOff,
                                    const juce::String& tooltip)
    : onText (textWhenOn), offText (textWhenOff)
{
    // JUCE flips the state before it calls clicked(), so showState() reads the new one.
    setClickingTogglesState (true);
    setTooltip (tooltip);
    setColour (juce::TextButton::buttonOnColourId, juce::Colour (onColour));
    setColour (juce::TextButton::textColourOnId, juce::Colour (onTextColour));
    // No click has happened yet, so the first text is set here.
    showState();
}

ToggleTextButton::~ToggleTextButton() = default;

void ToggleTextButton::clicked()
{
    // Also called when an attachment sets the state with notification.
    showState();
}

void ToggleTextButton::showState()
{
    setButtonText (getToggleState() ? onText : offText);
}

} // namespace velmora
