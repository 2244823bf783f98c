/*
 * Gives tests fonts read straight from the DejaVu files and limits JUCE's own font search to their
 * folder. The title, bold and plain helpers all go through dejaVuFace, which loads a file once and
 * then serves any height from the kept typeface.
 */
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace velmora::test
{

void useOnlyDejaVuFaces()
{
    // JUCE reads the folders to scan from here before it reads fontconfig's.
    setenv ("JUCE_FONT_PATH", dejaVuFolder, 1);
}

juce::Font dejaVuFace (const juce::String& fileName, float height)
{
    static std::map<juce::String, juce::Typeface::Ptr> loaded;

    // A new name inserts a null entry, so a file that failed to load is tried again at the next
    // call.
    auto& face = loaded[fileName];

    if (face == nullptr)
    {
        juce::MemoryBlock data;
        const auto file = juce::File (dejaVuFolder).getChildFile (fileName);

        if (! file.loadFileAsData (data) || data.isEmpty())
        {
            // ADD_FAILURE does not leave the function, so a default font is returned for the test
            // to run on with.
            ADD_FAILURE() << file.getFullPathName() << " is missing: scripts/setup-debian.sh installs it";
            return juce::Font (height);
        }

        face = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    }

    return juce::Font (face).withHeight (height);
}

juce::Font titleFace (float height)    { return dejaVuFace ("DejaVuSans-BoldOblique.ttf", height); }
juce::Font boldFace (float height)     { return dejaVuFace ("DejaVuSans-Bold.ttf", height); }
juce::Font plainFace (float height)    { return dejaVuFace ("DejaVuSans.ttf", height); }

} // namespace velmora::test
