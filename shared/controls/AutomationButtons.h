#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** How the "dynamics" parameter works with host automation: Off, Read (the
    processor takes its gain from the lane) or Write (it writes its gain into
    the lane). Clicks write the processor's automationEnabled and
    automationWrite flags; every 250 ms the panel follows those flags, however
    they were changed, and lights its caption while automation is on.

    The children sit at fixed positions whatever size the panel is given.
*/
template <class P>
class AutomationButtons : public juce::Component,
                          public juce::Button::Listener,
                          public juce::Timer
{
public:
    explicit AutomationButtons (P& processorToControl)
        : processor (processorToControl)
    {
        groupComponent = std::make_unique<juce::GroupComponent> ("group", "Automation");
        addAndMakeVisible (*groupComponent);
        groupComponent->setTextLabelPosition (juce::Justification::centred);
        groupComponent->setColour (juce::GroupComponent::textColourId, juce::Colour (captionOffColour));
        groupComponent->setBounds (groupArea);

        offButton = makeButton ("Off", "Turns Off Dynamics parameter automation.", 12,
                                juce::Button::ConnectedOnRight, offColours, true);
        readButton = makeButton ("Read", "Enables reading of Dynamics parameter automation data.", 56,
                                 juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, readColours, false);
        writeButton = makeButton ("Write", "Enables writing of Dynamics parameter automation data,\n"
                                           "if Dynamics automation is enabled in the DAW.", 100,
                                  juce::Button::ConnectedOnLeft, writeColours, false);

        startTimer (250);
    }

    ~AutomationButtons() override
    {
        stopTimer();
        writeButton.reset();
        readButton.reset();
        offButton.reset();
        groupComponent.reset();
    }

    //==============================================================================
    void buttonClicked (juce::Button* button) override
    {
        if (button == offButton.get())
            setFlags (false, false);
        else if (button == readButton.get())
            setFlags (true, false);
        else if (button == writeButton.get())
            setFlags (true, true);
    }

    void timerCallback() override
    {
        const bool enabled = processor.automationEnabled;
        auto& target = ! enabled ? *offButton
                                 : (processor.automationWrite ? *writeButton : *readButton);

        // The radio group turns the other two off; no listener hears of it.
        if (! target.getToggleState())
            target.setToggleState (true, juce::dontSendNotification);

        groupComponent->setColour (juce::GroupComponent::textColourId, juce::Colour (captionColour (enabled)));
    }

    //==============================================================================
    static constexpr juce::uint32 captionOnColour = 0xffffff00;
    static constexpr juce::uint32 captionOffColour = 0xffb6b600;    // the yellow darkened by 0.4
    static constexpr int radioGroupId = 12321;

    static constexpr juce::uint32 captionColour (bool automationOn) noexcept
    {
        return automationOn ? captionOnColour : captionOffColour;
    }

private:
    /** Button, on and on-text colours; 0 leaves the look-and-feel's own. */
    struct ButtonColours
    {
        juce::uint32 button, on, textOn;
    };

    // JUCE's named colours darkened or brightened by 0.4.
    static constexpr ButtonColours offColours   { 0xff555555, 0xffd3d3d3, 0 };
    static constexpr ButtonColours readColours  { 0xff004700, 0xff48a448, 0xffffffff };
    static constexpr ButtonColours writeColours { 0xff630000, 0xffff4848, 0xffffffff };

    std::unique_ptr<juce::TextButton> makeButton (const juce::String& text, const juce::String& tooltip,
                                                  int x, int connectedEdges, ButtonColours colours,
                                                  bool startsOn)
    {
        auto button = std::make_unique<juce::TextButton> (text);
        addAndMakeVisible (*button);
        button->setTooltip (tooltip);
        button->setClickingTogglesState (true);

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
        return button;
    }

    void setFlags (bool enabled, bool write)
    {
        processor.automationEnabled = enabled;
        processor.automationWrite = write;
    }

    //==============================================================================
    P& processor;
    const juce::Rectangle<int> groupArea { 0, 0, 156, 44 };
    const juce::Rectangle<int> buttonSize { 0, 0, 44, 18 };

    std::unique_ptr<juce::GroupComponent> groupComponent;
    std::unique_ptr<juce::TextButton> offButton;
    std::unique_ptr<juce::TextButton> readButton;
    std::unique_ptr<juce::TextButton> writeButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutomationButtons)
};

} // namespace velmora
