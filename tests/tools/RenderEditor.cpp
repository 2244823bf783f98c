// Renders each product's editor to a PNG, headless, the way the editor tests
// render it: scripts/render-editor-images.sh writes the pictures of the README.

#include "support/BuiltProducts.h"
#include "support/HostDriver.h"

#include <iostream>

namespace
{
bool render (const velmora::test::BuiltProduct& product, const juce::File& target)
{
    auto processor = product.create();
    const auto numChannels = processor->getTotalNumOutputChannels();
    velmora::test::HostDriver::prepare (*processor, processor->getTotalNumInputChannels());

    // Some sibilant material, so the meters and displays have something to show.
    for (int block = 0; block < 20; ++block)
    {
        auto buffer = velmora::test::makeSine<float> (numChannels, 512, 0.4, 7000.0, 48000.0, block * 512);
        velmora::test::HostDriver::process (*processor, buffer);
    }

    juce::AudioProcessor::TrackProperties track;
    track.name = "Lead Vocal";
    track.colour = juce::Colour (0xff2f5f8f);
    processor->updateTrackProperties (track);

    // Long enough for every editor timer to have ticked at least once (the
    // slowest, the automation buttons' and the Mac edition's, run every 250
    // and 200 ms).
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (400);

    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 2.0f);
    target.deleteFile();
    juce::FileOutputStream stream (target);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: render_editor <output folder>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    auto ok = true;

    for (const auto& product : velmora::test::builtProducts())
    {
        if (! product.installed)
            continue;

        const auto file = folder.getChildFile (product.target + "-editor.png");
        const auto written = render (product, file);
        std::cout << (written ? "wrote " : "could not write ") << file.getFullPathName() << "\n";
        ok = ok && written;
    }

    return ok ? 0 : 1;
}
