/*
 * Sets up a "?" button that stores a URL and passes it to the browser on a click.
 */
#include "HelpButton.h"

namespace velmora
{

HelpButton::HelpButton (const juce::URL& url)
    : helpUrl (url)
{
    setButtonText ("?");
    setTooltip ("Display online help page.\n" + getAddress());
}

HelpButton::~HelpButton() = default;

void HelpButton::clicked()
{
    if (getAddress().isNotEmpty())
        openInBrowser (helpUrl);
}

// Virtual, so a subclass can replace the launch while clicked() keeps its empty-address check.
void HelpButton::openInBrowser (const juce::URL& url)
{
    url.launchInDefaultBrowser();
}

} // namespace velmora
