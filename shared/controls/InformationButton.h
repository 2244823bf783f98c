#pragma once

#include "InformationText.h"

namespace velmora
{

/** "I": shows a message box with the plug-in format and version, the
    computer's host name, the sample rate, the precision and the maker's
    lines. The text is built once, when the editor builds the button, so a
    later change of rate or precision shows in the next editor.

    Reads of P: wrapperType, isUsingDoublePrecision(), and the frame's
    productVersion and currentSampleRate.
*/
template <class P>
class InformationButton : public juce::TextButton
{
public:
    explicit InformationButton (P& processorToDescribe)
        : processor (processorToDescribe),
          infoText (informationText (processor.wrapperType,
                                     processor.productVersion,
                                     juce::SystemStats::getComputerName(),
                                     processor.currentSampleRate,
                                     processor.isUsingDoublePrecision()))
    {
        setButtonText ("I");
        setTooltip ("Displays information about this plugin.");
    }

    ~InformationButton() override = default;

    using juce::TextButton::clicked;
    void clicked() override    { showInformation (infoText); }

    const juce::String& getInformationText() const noexcept    { return infoText; }

protected:
    /** Opens the box; it returns at once and the message loop shows the box. */
    virtual void showInformation (const juce::String& information)    { showInformationBox (information); }

private:
    P& processor;
    const juce::String infoText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InformationButton)
};

} // namespace velmora
