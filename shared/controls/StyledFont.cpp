/*
 * Builds fonts whose bold and italic faces go by names the default sans-serif family really has.
 * platformStyleName() picks a name from the family's list; styledFont() fills a table with its
 * answers on the first styled request and reads that table from then on.
 */
#include "StyledFont.h"

#include <array>

namespace velmora
{

juce::String platformStyleName (int styleFlags, const juce::StringArray& familyStyles)
{
    const auto bold = (styleFlags & juce::Font::bold) != 0;
    const auto italic = (styleFlags & juce::Font::italic) != 0;

    juce::StringArray candidates;

    // Candidates stand in order of preference, with JUCE's own name first, as the fallback at the
    // end relies on.
    if (bold && italic)
        candidates = { "Bold Italic", "Bold Oblique", "Bold" };
    else if (italic)
        candidates = { "Italic", "Oblique" };
    else if (bold)
        candidates = { "Bold" };
    else
        candidates = { "Regular" };

    for (const auto& style : candidates)
        if (familyStyles.contains (style))
            return style;

    return candidates[0];
}

juce::Font styledFont (float height, int styleFlags)
{
    juce::Font font (height, styleFlags);
    // Masking drops other flags, such as underlined, and keeps the table index within 0 to 3.
    const auto style = styleFlags & (juce::Font::bold | juce::Font::italic);

    if (style == 0)
        return font;

    // The faces of the default sans-serif family stay what they are while the
    // suite runs: looked up once, not on every paint.
    static const auto styleNames = []
    {
        const auto family = juce::Font (12.0f).getTypefacePtr()->getName();
        const auto familyStyles = juce::Font::findAllTypefaceStyles (family);
        std::array<juce::String, 4> names;

        // Entry 0 stays empty, since a plain font has returned before the table is read.
        for (int flags = 1; flags < (int) names.size(); ++flags)
            names[(size_t) flags] = platformStyleName (flags, familyStyles);

        return names;
    }();

    const auto& name = styleNames[(size_t) style];

    if (name != font.getTypefaceStyle())
        font.setTypefaceStyle (name);

    return font;
}

} // namespace velmora
