#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** A two-state button whose text names its state. It is bound to a two-valued
    parameter with a ButtonAttachment, which sets the state with notification,
    so the text follows host automation too.
*/
class ToggleTextButton : public juce::TextButton
{
public:
    ToggleTextButton (const juce::String& onText, const juce::String& offText, const juce::String& tooltip);
    ~ToggleTextButton() override;

    using juce::TextButton::clicked;
    void clicked() override;

    static constexpr juce::uint32 onColour = 0xff6495ed;        // cornflower blue
    static constexpr juce::uint32 onTextColour = 0xffffff00;

private:
    void showState();

    const juce::String onText, offText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleTextButton)
};

} // namespace velmora
