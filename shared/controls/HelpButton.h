#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** "?": opens the product's help page in the default web browser. A button
    made from an empty address does nothing.
*/
class HelpButton : public juce::TextButton
{
public:
    explicit HelpButton (const juce::URL& url);
    ~HelpButton() override;

    using juce::TextButton::clicked;
    void clicked() override;

    const juce::URL& getHelpUrl() const noexcept    { return helpUrl; }

    /** The address text the button was made from. */
    juce::String getAddress() const                 { return helpUrl.toString (true); }

protected:
    /** Hands the address to the browser; its result is of no interest. */
    virtual void openInBrowser (const juce::URL& url);

private:
    const juce::URL helpUrl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpButton)
};

} // namespace velmora
