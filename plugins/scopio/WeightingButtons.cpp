#include "WeightingButtons.h"
#include "SpectroGram.h"

WeightingButtons::WeightingButtons (SpectroGram& display)
{
    pinkButton = std::make_unique<juce::TextButton> ("Pink");
    addAndMakeVisible (*pinkButton);
    pinkButton->setTooltip ("Enables Pink Noise weighting of the displayed spectrum.  Pink Noise is the default.");
    pinkButton->setClickingTogglesState (true);
    pinkButton->setToggleState (true, juce::dontSendNotification);
    pinkButton->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffff3838));
    pinkButton->onClick = [this, &display]
    {
        const auto on = pinkButton->getToggleState();
        display.setPinkWeighting (on);
        pinkButton->setButtonText (on ? "Pink" : "none");
    };
    pinkButton->addListener (this);

    shelfButton = std::make_unique<juce::TextButton> ("0db");
    addAndMakeVisible (*shelfButton);
    shelfButton->setTooltip ("Enables +3db shelving of low end of pink weighting spectrum.  Default is disabled.");
    shelfButton->setClickingTogglesState (true);
    shelfButton->setToggleState (false, juce::dontSendNotification);
    shelfButton->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff804868));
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

void WeightingButtons::buttonClicked (juce::Button* button)
{
    if (button == pinkButton.get())
        shelfButton->setEnabled (pinkButton->getToggleState());
}

void WeightingButtons::resized()
{
    const auto u = (float) getWidth() / 40.0f;
    pinkButton->setBounds (0, 0, (int) (40.0f * u), (int) (20.0f * u));
    shelfButton->setBounds (0, (int) (27.0f * u), (int) (40.0f * u), (int) (20.0f * u));
}
