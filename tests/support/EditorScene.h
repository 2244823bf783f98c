#pragma once

#include "support/BuiltProducts.h"

#include <vector>

namespace velmora::test
{

/** Every timer the controls of a window run, the window's own among them, in
    the order of the component tree; not the tooltip window's, which follows
    the mouse rather than the processor.
*/
std::vector<juce::Timer*> timersOf (juce::Component& window);

/** A product's processor, prepared for stereo at 48 kHz in blocks of 512 (in
    its own layout where it takes no stereo), and its window, opened with its
    timers running.
*/
struct OpenedEditor
{
    explicit OpenedEditor (const BuiltProduct& product);

    std::unique_ptr<juce::AudioProcessor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

/** A product's editor opened in the fixed state the reference images and the
    README pictures show, the same on every run:

    - the window opened as OpenedEditor opens it, the host's track "Lead
      Vocal" in 0xff2f5f8f;
    - the window's timers stopped, then ticked by hand ticks times,
      each tick after one block: a 7 kHz sine on the left and a 2 kHz sine on
      the right (every further channel silent), loud for the first two thirds
      of the blocks and quieter for the rest, so that meters show bars with
      their peak and hold lines on the way down, and the analyser its bands.

    Nothing moves on its own afterwards: no timer runs.
*/
struct EditorScene : OpenedEditor
{
    static constexpr int defaultTicks = 24;

    explicit EditorScene (const BuiltProduct& product, int ticks = defaultTicks);
};

} // namespace velmora::test
