#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora
{

/** The suite's texts in a style: the default sans-serif typeface at the given
    height, bold, italic or both, in the face the platform has for that style.

    JUCE asks a typeface for "Italic" and "Bold Italic" and falls back to the
    regular face when the family has no face of that name. Families that call
    their slanted faces "Oblique" and "Bold Oblique" (DejaVu Sans, Debian's
    default sans-serif) would draw every bold italic title upright and light:
    this font names the face the family has instead.
*/
juce::Font styledFont (float height, int styleFlags);

/** The style name to ask a family with these styles for: JUCE's own name
    when the family has it, else its stand-in ("Oblique" for "Italic", "Bold
    Oblique" for "Bold Italic", and for a bold italic without either slanted
    bold face the bold one), else JUCE's name.
*/
juce::String platformStyleName (int styleFlags, const juce::StringArray& familyStyles);

} // namespace velmora
