#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** The maker's addresses, fixed when the suite is built. */
namespace maker
{
    /** The maker's web address, shown in the information box. */
    juce::String webAddress();

    /** The maker's contact e-mail address, shown in the information box. */
    juce::String contactEmail();

    /** The web host of the help pages; empty when the build gives none. */
    juce::String helpHost();

    /** The help page of a product on a web host: the host followed by
        "/HelpManuals/Help-<name>.cshtml" (an exclamation mark in the name is
        left out). An empty URL when the host is empty.
    */
    juce::URL helpPageOn (const juce::String& host, const juce::String& productName);

    /** The help page of a product on the help host of the build. */
    juce::URL helpPageFor (const juce::String& productName);
}

} // namespace velmora
