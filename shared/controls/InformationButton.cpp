/*
 * Gathers the processor's details into one text at construction and shows that same text on each
 * click. The processor itself is not kept, so the button does not depend on its lifetime
 * afterwards.
 */
#include "InformationButton.h"
#include "InformationText.h"

#include "frame/ProcessorFrame.h"

namespace velmora
{

ProductInformationButton::ProductInformationButton (const ProcessorFrame& processor)
    : infoText (informationText (processor.wrapperType,
                                 processor.getProductVersion(),
                                 juce::SystemStats::getComputerName(),
                                 processor.currentSampleRate,
                                 processor.isUsingDoublePrecision()))
{
    setButtonText ("I");
    setTooltip ("Displays information about this plugin.");
}

ProductInformationButton::~ProductInformationButton() = default;

void ProductInformationButton::clicked()
{
    showInformation (infoText);
}

// The virtual step between the click and the message box: an override receives the finished text
// and can present it differently.
void ProductInformationButton::showInformation (const juce::String& information)
{
    showInformationBox (information);
}

} // namespace velmora
