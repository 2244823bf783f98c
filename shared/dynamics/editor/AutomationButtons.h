#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

class DynamicsFrame;

/** How the "dynamics" parameter works with host automation: Off, Read (the
    processor takes its gain from the lane) or Write (it writes its gain into
    the lane). Clicks write the processor's automationEnabled and
    automationWrite flags; every 250 ms the panel follows those flags, however
    they were changed, and lights its caption while automation is on.

    The children sit at fixed positions whatever size the panel is given.
*/
class AutomationButtonsComponent : public juce::Component,
                                   public juce::Button::Listener,
                                   public juce::Timer
{
public:
    explicit AutomationButtonsComponent (DynamicsFrame& processorToControl);
    ~AutomationButtonsComponent() override;

    //==============================================================================
    void buttonClicked (juce::Button* button) override;
    void timerCallback() override;

    //==============================================================================
    static constexpr juce::uint32 captionOnColour = 0xffffff00;
    static constexpr juce::uint32 captionOffColour = 0xffb6b600;    // the yellow darkened by 0.4
    static constexpr int radioGroupId = 12321;

    static constexpr juce::uint32 captionColour (bool automationOn) noexcept
    {
        return automationOn ? captionOnColour : captionOffColour;
    }

    /** The lit Read and Write buttons: JUCE's green and red brightened by 0.4. */
    static constexpr juce::uint32 readLitColour = 0xff48a448;
    static constexpr juce::uint32 writeLitColour = 0xffff4848;

private:
    /** Button, on and on-text colours; 0 leaves the look-and-feel's own. */
    struct ButtonColours
    {
        juce::uint32 button, on, textOn;
    };

    // JUCE's named colours darkened or brightened by 0.4.
    static constexpr ButtonColours offColours   { 0xff555555, 0xffd3d3d3, 0 };
    static constexpr ButtonColours readColours  { 0xff004700, readLitColour, 0xffffffff };
    static constexpr ButtonColours writeColours { 0xff630000, writeLitColour, 0xffffffff };

    std::unique_ptr<juce::TextButton> makeButton (const juce::String& text, const juce::String& tooltip,
                                                  int x, int connectedEdges, ButtonColours colours,
                                                  bool startsOn);

    void setFlags (bool enabled, bool write);

    //==============================================================================
    DynamicsFrame& processor;
    const juce::Rectangle<int> groupArea { 0, 0, 156, 44 };
    const juce::Rectangle<int> buttonSize { 0, 0, 44, 18 };

    std::unique_ptr<juce::GroupComponent> groupComponent;
    std::unique_ptr<juce::TextButton> offButton;
    std::unique_ptr<juce::TextButton> readButton;
    std::unique_ptr<juce::TextButton> writeButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutomationButtonsComponent)
};

/** The automation panel of a dynamics product's editor. */
template <class P>
using AutomationButtons = AutomationButtonsComponent;

} // namespace velmora
