#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The "Active"/"Bypassed" button of the product's own "bypass" parameter,
    bound with a ButtonAttachment. It keeps the processor it was made for but
    reads nothing of it.
*/
template <class P>
class BypassTextButton : public juce::TextButton
{
public:
    explicit BypassTextButton (P& processorToBypass)
        : processor (processorToBypass)
    {
        setClickingTogglesState (true);
        setTooltip ("Enables internal bypassing.");
        setColour (juce::TextButton::buttonOnColourId, juce::Colour (onColour));
        setColour (juce::TextButton::textColourOnId, juce::Colour (onTextColour));
        showState();
    }

    ~BypassTextButton() override = default;

    using juce::TextButton::clicked;
    void clicked() override    { showState(); }

    static constexpr juce::uint32 onColour = 0xff8b0000;        // dark red
    static constexpr juce::uint32 onTextColour = 0xffffffff;

private:
    void showState()    { setButtonText (getToggleState() ? "Bypassed" : "Active"); }

    P& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BypassTextButton)
};

} // namespace velmora
