/*
 * Turns the address macros of the build into JUCE strings and joins the help host and a product
 * name into the URL of a help page.
 */
#include "MakerDetails.h"

namespace velmora
{

namespace maker
{
    juce::String webAddress()      { return juce::String::fromUTF8 (VELMORA_MAKER_WEBSITE); }
    juce::String contactEmail()    { return juce::String::fromUTF8 (VELMORA_MAKER_EMAIL); }
    juce::String helpHost()        { return juce::String::fromUTF8 (VELMORA_HELP_HOST); }

    juce::URL helpPageOn (const juce::String& host, const juce::String& productName)
    {
        // Without this return an empty host would give the bare path "/HelpManuals/..." instead of
        // an empty URL.
        if (host.isEmpty())
            return {};

        return juce::URL (host + "/HelpManuals/Help-" + productName.removeCharacters ("!") + ".cshtml");
    }

    juce::URL helpPageFor (const juce::String& productName)
    {
        return helpPageOn (helpHost(), productName);
    }
}

} // namespace velmora
