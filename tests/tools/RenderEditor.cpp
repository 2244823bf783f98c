// Renders a product's editor to a PNG, headless, the way the editor tests
// render it: scripts/render-editor-images.sh writes the pictures of the README.

#include "SiboAudioProcessor.h"
#include "support/HostDriver.h"

#include <iostream>

namespace
{
bool renderSibo (const juce::File& target)
{
    SiboAudioProcessor processor;
    velmora::test::HostDriver::prepare (processor);

    // Some sibilance, so the meters have something to show.
    for (int block = 0; block < 20; ++block)
    {
        auto buffer = velmora::test::makeSine<float> (2, 512, 0.4, 7000.0, 48000.0, block * 512);
        velmora::test::HostDriver::process (processor, buffer);
    }

    juce::AudioProcessor::TrackProperties track;
    track.name = "Lead Vocal";
    track.colour = juce::Colour (0xff2f5f8f);
    processor.updateTrackProperties (track);

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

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

    const auto ok = renderSibo (folder.getChildFile ("sibo-editor.png"));
    std::cout << (ok ? "wrote " : "could not write ") << folder.getChildFile ("sibo-editor.png").getFullPathName() << "\n";
    return ok ? 0 : 1;
}
