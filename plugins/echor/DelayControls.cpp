/*
 * Keeps one delay time as two numbers, a base length in milliseconds and the tempo it was set at,
 * and shows it on the slider. Note buttons compute the length from the tempo, a finished drag
 * takes it from the slider, and a new tempo rescales it; the buttons and the rescaling go out
 * through showBaseDelay, which adds the dotted factor. startFrom and takeTempo set the numbers
 * without moving the slider, so starting a control sends no change.
 */
#include "DelayControls.h"
#include "HostPosition.h"

DelayControls::DelayControls()
{
    setSliderStyle (juce::Slider::LinearVertical);
    setTextBoxStyle (juce::Slider::TextBoxAbove, false, 60, 20);
    setTextValueSuffix ("ms");
    setTooltip ("Sets the delay time in milliseconds (ms).");

    // Taking the slider means manual time; the click arrives after this event.
    onDragStart = [this] { manualButton->triggerClick(); };
    // Makes the dragged time the base, so the next tempo change scales from it: 300 ms set at 120
    // becomes 600 ms at 60.
    onDragEnd = [this] { baseDelayMs = getValue(); };

    delayLabel = std::make_unique<juce::Label>();
    addAndMakeVisible (*delayLabel);
    delayLabel->setBounds (0, 0, 40, 20);
    delayLabel->setColour (juce::Label::outlineColourId, juce::Colour (labelColour));
    delayLabel->setColour (juce::Label::backgroundColourId, juce::Colour (labelBackgroundColour));
    delayLabel->setColour (juce::Label::textColourId, juce::Colour (labelColour));
    delayLabel->setText ("Delay", juce::dontSendNotification);
    delayLabel->setOpaque (true);

    using B = juce::Button;
    // Switched on without a notification, because a click would run onClick, which uses
    // dottedButton, still null at this point.
    addNoteButton (manualButton, "Manual", "Disables buttons.  Use the slider.", 28, B::ConnectedOnBottom)
        .setToggleState (true, juce::dontSendNotification);
    addNoteButton (halfNoteButton, "1/2", "Sets delay time to half note.", 46, B::ConnectedOnTop | B::ConnectedOnBottom);
    addNoteButton (quarterNoteButton, "1/4", "Sets delay time to quarter note.", 64, B::ConnectedOnTop | B::ConnectedOnBottom);
    addNoteButton (eighthNoteButton, "1/8", "Sets delay time to eighth note.", 82, B::ConnectedOnTop | B::ConnectedOnBottom);
    addNoteButton (sixteenthNoteButton, "1/16", "Sets delay time to sixteenth note.", 100, B::ConnectedOnTop);

    // Left out of the radio group, so it can be on together with a note.
    dottedButton = std::make_unique<juce::TextButton> ("dotted");
    addAndMakeVisible (*dottedButton);
    dottedButton->setTooltip ("Sets delay time to dotted note.");
    dottedButton->setClickingTogglesState (true);
    dottedButton->setToggleState (false, juce::dontSendNotification);
    dottedButton->setBounds (5, 120, noteButtonWidth, noteButtonHeight);
    dottedButton->setColour (juce::TextButton::buttonColourId, juce::Colour (dottedOffColour));
    dottedButton->setColour (juce::TextButton::buttonOnColourId, juce::Colour (dottedOnColour));
    dottedButton->setOpaque (true);
    dottedButton->addListener (this);
}

DelayControls::~DelayControls()
{
    for (auto* button : { manualButton.get(), halfNoteButton.get(), quarterNoteButton.get(),
                          eighthNoteButton.get(), sixteenthNoteButton.get(), dottedButton.get() })
        button->removeListener (this);
}

juce::TextButton& DelayControls::addNoteButton (std::unique_ptr<juce::TextButton>& button, const juce::String& text,
                                                const juce::String& tooltip, int y, int connectedEdges)
{
    button = std::make_unique<juce::TextButton> (text);
    addAndMakeVisible (*button);
    button->setTooltip (tooltip);
    button->setClickingTogglesState (true);
    button->setRadioGroupId (radioGroup);
    button->setBounds (5, y, noteButtonWidth, noteButtonHeight);
    button->setConnectedEdges (connectedEdges);
    button->setColour (juce::TextButton::buttonColourId, juce::Colour (noteOffColour));
    button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (noteOnColour));

    // Choosing a note (or Manual) ends a dotted note; the button's listener,
    // which sets the time, has run by then.
    button->onClick = [this] { dottedButton->setToggleState (false, juce::dontSendNotification); };
    button->setOpaque (true);
    button->addListener (this);
    return *button;
}

//==============================================================================
void DelayControls::startFrom (double delayMs, double hostBpm)
{
    if (std::isfinite (delayMs))
        baseDelayMs = delayMs;

    takeTempo (hostBpm);
}

void DelayControls::takeTempo (double hostBpm) noexcept
{
    // The fallback keeps currentBpm above 0, which the divisions in buttonClicked rely on.
    currentBpm = hostPosition::isUsableTempo (hostBpm) ? hostBpm : 120.0;
}

void DelayControls::setBpm (double newBpm)
{
    if (! hostPosition::isUsableTempo (newBpm))
        return;

    // Going from 120 to 60 with 500 ms gives 2 × 500 = 1000 ms, one quarter note at either tempo.
    // currentBpm still holds the old tempo here and may change only after this ratio is taken.
    const auto rescaled = (currentBpm / newBpm) * baseDelayMs;

    if (! std::isfinite (rescaled))
        return;

    baseDelayMs = rescaled;
    showBaseDelay();
    currentBpm = newBpm;
}

void DelayControls::buttonClicked (juce::Button* button)
{
    // Quarter notes per second: 2 at 120, so 1/4 is 500 ms and 1/16 is 125 ms. The dotted button
    // matches no branch below, so its click leaves the base alone and only shows it again with or
    // without the factor.
    const auto beat = currentBpm / 60.0;

    if (button == quarterNoteButton.get())        baseDelayMs = 1000.0 / beat;
    else if (button == eighthNoteButton.get())    baseDelayMs = 500.0 / beat;
    else if (button == sixteenthNoteButton.get()) baseDelayMs = 250.0 / beat;
    else if (button == halfNoteButton.get())      baseDelayMs = 2000.0 / beat;
    else if (button == manualButton.get())        return;

    showBaseDelay();
}

void DelayControls::showBaseDelay()
{
    // The factor is not stored in the base, so 500 ms shows as 750 with dotted on and returns to
    // 500 when it goes off.
    setValue (baseDelayMs * (dottedButton->getToggleState() ? 1.5 : 1.0), juce::sendNotificationAsync);
}
