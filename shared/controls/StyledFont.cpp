#include "StyledFont.h"

namespace velmora
{

juce::String platformStyleName (int styleFlags, const juce::StringArray& familyStyles)
{
    const auto bold = (styleFlags & juce::Font::bold) != 0;
    const auto italic = (styleFlags & juce::Font::italic) != 0;

    juce::StringArray candidates;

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

    if ((styleFlags & (juce::Font::bold | juce::Font::italic)) == 0)
        return font;

    // The family the default sans-serif name stands for on this machine.
    const auto family = juce::Font (height).getTypefacePtr()->getName();
    const auto style = platformStyleName (styleFlags, juce::Font::findAllTypefaceStyles (family));

    if (style != font.getTypefaceStyle())
        font.setTypefaceStyle (style);

    return font;
}

} // namespace velmora
