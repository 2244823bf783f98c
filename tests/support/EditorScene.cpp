/*
 * Opens a product's editor on a prepared processor and brings it to a repeatable picture.
 * OpenedEditor prepares the processor before it creates the window; EditorScene then takes over
 * the window's timers and runs one generated block and one round of callbacks per tick. What the
 * meters show thus follows from the number of ticks and not from the clock.
 */
#include "support/EditorScene.h"
#include "support/HostDriver.h"

namespace velmora::test
{

std::vector<juce::Timer*> timersOf (juce::Component& window)
{
    std::vector<juce::Timer*> timers;

    std::function<void (juce::Component&)> collect = [&] (juce::Component& component)
    {
        // Returning here skips the tooltip window's children as well.
        if (dynamic_cast<juce::TooltipWindow*> (&component) != nullptr)
            return;

        if (auto* timer = dynamic_cast<juce::Timer*> (&component))
            timers.push_back (timer);

        for (auto* child : component.getChildren())
            collect (*child);
    };

    collect (window);
    return timers;
}

namespace
{
    juce::AudioBuffer<float> sceneBlock (int numChannels, int block, int numBlocks)
    {
        constexpr int blockSize = 512;
        constexpr double sampleRate = HostDriver::defaultSampleRate;

        // Integer arithmetic sets the change: of 24 blocks, 0 to 15 are loud and 16 to 23 quiet.
        const auto loud = block < numBlocks * 2 / 3;
        const double peaks[] { loud ? 0.6 : 0.15, loud ? 0.3 : 0.08 };
        const double frequencies[] { 7000.0, 2000.0 };

        juce::AudioBuffer<float> buffer (numChannels, blockSize);
        buffer.clear();

        // The sample position runs on across blocks (block 1 starts at sample 512), so the sines
        // have no phase jump at block edges. A mono buffer gets the 7 kHz sine alone.
        for (int ch = 0; ch < juce::jmin (2, numChannels); ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, (float) (peaks[ch] * std::sin (juce::MathConstants<double>::twoPi * frequencies[ch]
                                                                        * (block * blockSize + i) / sampleRate)));

        return buffer;
    }
}

OpenedEditor::OpenedEditor (const BuiltProduct& product)
    : processor (product.create())
{
    // A refused stereo layout returns before prepareToPlay, so the processor is prepared by the
    // second call, with its own input count.
    if (! HostDriver::prepare (*processor, 2))
        HostDriver::prepare (*processor, processor->getTotalNumInputChannels());

    editor.reset (processor->createEditorIfNeeded());
    jassert (editor != nullptr);
}

EditorScene::EditorScene (const BuiltProduct& product, int ticks)
    : OpenedEditor (product)
{
    juce::AudioProcessor::TrackProperties track;
    track.name = "Lead Vocal";
    track.colour = juce::Colour (0xff2f5f8f);
    processor->updateTrackProperties (track);

    const auto timers = timersOf (*editor);

    for (auto* timer : timers)
        timer->stopTimer();

    // Audio is processed in place, so the buffer needs as many channels as the larger side.
    const auto numChannels = juce::jmax (processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels());

    for (int tick = 0; tick < ticks; ++tick)
    {
        auto block = sceneBlock (numChannels, tick, ticks);
        HostDriver::process (*processor, block);

        for (auto* timer : timers)
            timer->timerCallback();
    }
}

} // namespace velmora::test
