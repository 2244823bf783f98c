#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora
{

/** What a restored tree does to the parameters of an
    AudioProcessorValueTreeState, done without handing the tree to it.

    When a tree is assigned to its `state`, the value-tree state looks at every
    direct child of the root, whatever its type: a child whose "id" names a
    parameter sets that parameter to its "value" (to the default when there is
    none), a later child naming the same parameter winning; a parameter that
    no child names is given a new PARAM child without a value, and so its
    default. These functions let the parameters take those values on a thread
    of the caller's choosing, and let the tree follow later without moving
    any parameter again.
*/

/** Sets every parameter to the value the tree gives it, as assigning the
    tree would, notifying the host of each one that changes (on the calling
    thread).
*/
void applyParameterValues (const juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters);

/** Makes the tree give every parameter its current value: where a child's
    value differs from it (as the value-tree state compares them, as floats),
    or a child without one, or a parameter without a child, would give the
    default, and the current value is another. Assigning the tree then moves
    no parameter, and it says what the parameters hold. Where the tree
    already gives the current value it is left as it is.
*/
void takeCurrentParameterValues (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters);

} // namespace velmora
