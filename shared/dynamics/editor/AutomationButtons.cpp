/*
 * Maps a row of three radio buttons onto two processor flags, automationEnabled and
 * automationWrite. A click goes through buttonClicked to setFlags and on to the processor. The way
 * back is polled: timerCallback reads the flags and lights the matching button without
 * notification, so following the processor never writes to it. The flags hold the mode, and the
 * buttons merely show it.
 */
#include "AutomationButtons.h"

#include "dynamics/DynamicsFrame.h"

namespace velmora
{

AutomationButtonsComponent::AutomationButtonsComponent (DynamicsFrame& processorToControl)
    : processor (processorToControl)
{
    // Added before the buttons so that it lies behind them and does not take their clicks.
    groupComponent = std::make_unique<juce::GroupComponent> ("group", "Automation");
    addAndMakeVisible (*groupComponent);
    groupComponent->setTextLabelPosition (juce::Justification::centred);
    groupComponent->setColour (juce::GroupComponent::textColourId, juce::Colour (captionOffColour));
    groupComponent->setBounds (groupArea);

    // The x positions step by the button width, 44, so the connected edges touch: 12, 56, 100. The
    // last ends at 144, leaving the same 12 pixels free in the 156 wide group.
    offButton = makeButton ("Off", "Turns Off Dynamics parameter automation.", 12,
                            juce::Button::ConnectedOnRight, offColours, true);
    readButton = makeButton ("Read", "Enables reading of Dynamics parameter automation data.", 56,
                             juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, readColours, false);
    writeButton = makeButton ("Write", "Enables writing of Dynamics parameter automation data,\n"
                                       "if Dynamics automation is enabled in the DAW.", 100,
                              juce::Button::ConnectedOnLeft, writeColours, false);

    // Started last because the callback dereferences the group and all three buttons.
    startTimer (250);
}

AutomationButtonsComponent::~AutomationButtonsComponent()
{
    // Must come before the resets, since a tick would dereference the emptied pointers.
    stopTimer();
    writeButton.reset();
    readButton.reset();
    offButton.reset();
    groupComponent.reset();
}

//==============================================================================
void AutomationButtonsComponent::buttonClicked (juce::Button* button)
{
    if (button == offButton.get())
        setFlags (false, false);
    else if (button == readButton.get())
        setFlags (true, false);
    else if (button == writeButton.get())
        setFlags (true, true);
}

void AutomationButtonsComponent::timerCallback()
{
    // The write flag counts only while automation is enabled: disabled with write still set shows
    // Off, enabled without write shows Read.
    const bool enabled = processor.automationEnabled;
    auto& target = ! enabled ? *offButton
                             : (processor.automationWrite ? *writeButton : *readButton);

    // The radio group turns the other two off; no listener hears of it.
    if (! target.getToggleState())
        target.setToggleState (true, juce::dontSendNotification);

    groupComponent->setColour (juce::GroupComponent::textColourId, juce::Colour (captionColour (enabled)));
}

//==============================================================================
std::unique_ptr<juce::TextButton> AutomationButtonsComponent::makeButton (const juce::String& text,
                                                                          const juce::String& tooltip,
                                                                          int x, int connectedEdges,
                                                                          ButtonColours colours, bool startsOn)
{
    auto button = std::make_unique<juce::TextButton> (text);
    addAndMakeVisible (*button);
    button->setTooltip (tooltip);
    button->setClickingTogglesState (true);

    // Set before the listener is added, so building the panel leaves the processor's flags alone.
    if (startsOn)
        button->setToggleState (true, juce::dontSendNotification);

    button->setRadioGroupId (radioGroupId);
    button->setBounds (x, 16, buttonSize.getWidth(), buttonSize.getHeight());
    button->setConnectedEdges (connectedEdges);
    button->setColour (juce::TextButton::buttonColourId, juce::Colour (colours.button));
    button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (colours.on));

    if (colours.textOn != 0)
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (colours.textOn));

    button->addListener (this);
    // The caller owns the button; the parent component keeps only a plain pointer to it as a
    // child.
    return button;
}

// The three buttons pass (false, false), (true, false) and (true, true), so this panel never sets
// write without enabled.
void AutomationButtonsComponent::setFlags (bool enabled, bool write)
{
    processor.automationEnabled = enabled;
    processor.automationWrite = write;
}

} // namespace velmora
