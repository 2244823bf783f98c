#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

class ProcessorFrame;

/** "I": shows a message box with the plug-in format and version, the
    computer's host name, the sample rate, the precision and the maker's
    lines. The text is built once, when the editor builds the button, so a
    later change of rate or precision shows in the next editor.

    Reads of the processor: wrapperType, isUsingDoublePrecision(), and the
    frame's product version and currentSampleRate.
*/
class ProductInformationButton : public juce::TextButton
{
public:
    explicit ProductInformationButton (const ProcessorFrame& processorToDescribe);
    ~ProductInformationButton() override;

    using juce::TextButton::clicked;
    void clicked() override;

    const juce::String& getInformationText() const noexcept    { return infoText; }

protected:
    /** Opens the box; it returns at once and the message loop shows the box. */
    virtual void showInformation (const juce::String& information);

private:
    const juce::String infoText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProductInformationButton)
};

/** The information button of a product's editor. */
template <class P>
using InformationButton = ProductInformationButton;

} // namespace velmora
