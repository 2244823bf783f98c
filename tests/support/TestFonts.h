#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora::test
{

/** Where the DejaVu faces lie that scripts/setup-debian.sh installs
    (fonts-dejavu-core, and fonts-dejavu-extra with the oblique faces).
*/
inline constexpr const char* dejaVuFolder = "/usr/share/fonts/truetype/dejavu";

/** Makes JUCE see the DejaVu faces alone, whatever else a machine has
    installed, so that every text the tests draw (and every reference image)
    comes out the same on any machine set up by setup-debian.sh. Call it before
    JUCE looks for its first typeface.
*/
void useOnlyDejaVuFaces();

/** A face read straight from its file in that folder, at a height: what a
    text must look like, found without JUCE's lookup by family and style.
    Fails the current test when the file is missing.
*/
juce::Font dejaVuFace (const juce::String& fileName, float height);

/** The faces the suite's texts are drawn in: titles in DejaVu Sans Bold
    Oblique, names and captions in Bold, the rest in the plain Book face.
*/
juce::Font titleFace (float height = 25.0f);
juce::Font boldFace (float height);
juce::Font plainFace (float height);

} // namespace velmora::test
