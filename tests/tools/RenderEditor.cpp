// Renders each installed product's editor to a PNG, headless, in the fixed
// state the reference images show (EditorScene), at twice the size:
// scripts/render-editor-images.sh writes the pictures of the README.

#include "support/BuiltProducts.h"
#include "support/EditorScene.h"
#include "support/ImageComparison.h"
#include "support/TestFonts.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: render_editor <output folder>\n";
        return 2;
    }

    velmora::test::useOnlyDejaVuFaces();
    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    auto ok = true;

    for (const auto& product : velmora::test::builtProducts())
    {
        if (! product.installed)
            continue;

        velmora::test::EditorScene scene (product);
        const auto& editor = *scene.editor;
        const auto image = scene.editor->createComponentSnapshot (editor.getLocalBounds(), true, 2.0f);

        const auto file = folder.getChildFile (product.target + "-editor.png");
        const auto written = velmora::test::writePng (image, file);
        std::cout << (written ? "wrote " : "could not write ") << file.getFullPathName() << "\n";
        ok = ok && written;
    }

    return ok ? 0 : 1;
}
