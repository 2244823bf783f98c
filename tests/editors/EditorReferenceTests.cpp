// Every window, drawn whole in a fixed state (EditorScene), against the image
// kept for it in references/<product>.png: what no pixel probe pins (strip
// heights, corner radii, bevel and outline widths, the shapes of the marks)
// shows here. After an intended change to what a window draws,
//
//     bash scripts/record-editor-references.sh
//
// draws the references again (VELMORA_RECORD_EDITOR_REFERENCES=1 does the
// same for a run of this executable).

#include "support/EditorScene.h"
#include "support/ImageComparison.h"
#include "support/PixelChecks.h"

namespace velmora::test
{

namespace
{
    const juce::File referenceFolder { VELMORA_EDITOR_REFERENCES };
    const juce::File differenceFolder { VELMORA_EDITOR_DIFFERENCES };

    bool recording()
    {
        return juce::SystemStats::getEnvironmentVariable ("VELMORA_RECORD_EDITOR_REFERENCES", {}) == "1";
    }

    constexpr const char* howToRecord = "after an intended change, bash scripts/record-editor-references.sh draws the references again";
}

class EditorReference : public ::testing::TestWithParam<BuiltProduct>
{
};

TEST_P (EditorReference, WholeWindowMatchesItsReferenceImage)
{
    const auto& product = GetParam();
    EditorScene scene (product);
    const auto drawn = render (*scene.editor);
    const auto reference = referenceFolder.getChildFile (product.target + ".png");

    if (recording())
    {
        ASSERT_TRUE (writePng (drawn, reference)) << "could not write " << reference.getFullPathName();
        std::cout << "recorded " << reference.getFullPathName() << "\n";
        return;
    }

    const auto expected = readPng (reference);
    ASSERT_TRUE (expected.isValid()) << "no reference image for " << product.name << " at "
                                     << reference.getFullPathName() << ": " << howToRecord;

    const auto difference = differenceBetween (drawn, expected);

    if (difference.isNone())
        return;

    const auto actualFile = differenceFolder.getChildFile (product.target + "-drawn.png");
    const auto markedFile = differenceFolder.getChildFile (product.target + "-difference.png");
    writePng (drawn, actualFile);

    if (! difference.sizesDiffer())
        writePng (differenceImage (drawn, expected), markedFile);

    ADD_FAILURE() << product.name << "'s window differs from " << reference.getFullPathName() << ": "
                  << difference.describe() << "\nwhat it drew: " << actualFile.getFullPathName()
                  << (difference.sizesDiffer() ? juce::String() : "\nwhere it differs (magenta): " + markedFile.getFullPathName())
                  << "\n" << howToRecord;
}

INSTANTIATE_TEST_SUITE_P (EveryProduct, EditorReference, ::testing::ValuesIn (builtProducts()), ProductTestName());

} // namespace velmora::test
