/*
 * Keeps two toggle buttons and the display's weighting switches in step. Each button's click
 * handler copies its state to the display and changes its text, while a listener on the first
 * button also enables or disables the second. The display is held by reference and must outlive
 * the buttons.
 */
#include "WeightingButtons.h"
#include "SpectroGram.h"

namespace
{
    std::unique_ptr<juce::TextButton> makeSwitch (juce::Component& owner, const juce::String& text,
                                                  const juce::String& tooltip, bool on, juce::uint32 onColour)
    {
        auto button = std::make_unique<juce::TextButton> (text);
        owner.addAndMakeVisible (*button);
        button->setTooltip (tooltip);
        button->setClickingTogglesState (true);
        button->setToggleState (on, juce::dontSendNotification);
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (onColour));
        return button;
    }
}

WeightingButtons::WeightingButtons (SpectroGram& display)
{
    pinkButton = makeSwitch (*this, "Pink",
                             "Enables Pink Noise weighting of the displayed spectrum.  Pink Noise is the default.",
                             true, 0xffff3838);
    pinkButton->onClick = [this, &display]
    {
        const auto on = pinkButton->getToggleState();
        display.setPinkWeighting (on);
        pinkButton->setButtonText (on ? "Pink" : "none");
    };
    // buttonClicked() uses shelfButton, which is made only below, so pinkButton must send no click
    // before then.
    pinkButton->addListener (this);

    shelfButton = makeSwitch (*this, "0db",
                              "Enables +3db shelving of low end of pink weighting spectrum.  Default is disabled.",
                              false, 0xff804868);
    shelfButton->onClick = [this, &display]
    {
        const auto on = shelfButton->getToggleState();
        display.setLowEndShelf (on);
        shelfButton->setButtonText (on ? "+3db" : "0db");
    };
}

WeightingButtons::~WeightingButtons()
{
    pinkButton->removeListener (this);
}

// Disabling leaves the shelf's toggle state and the display's switch as they are, so the choice is
// kept while Pink is off.
void WeightingButtons::buttonClicked (juce::Button* button)
{
    // Runs before the pink button's own click handler.
    if (button == pinkButton.get())
        shelfButton->setEnabled (pinkButton->getToggleState());
}

void WeightingButtons::resized()
{
    // One unit of a 40-wide layout: at width 100 it is 2.5, and the lower button starts at 67, cut
    // from 67.5.
    const auto u = (float) getWidth() / 40.0f;
    pinkButton->setBounds (0, 0, (int) (40.0f * u), (int) (20.0f * u));
    shelfButton->setBounds (0, (int) (27.0f * u), (int) (40.0f * u), (int) (20.0f * u));
}
