#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <utility>
#include <vector>

namespace velmora
{

/** What a saved tree says of the parameters of an
    AudioProcessorValueTreeState, worked out without handing the tree to it.

    When a tree is assigned to its `state`, the value-tree state looks at every
    direct child of the root, whatever its type: a child whose "id" names a
    parameter sets that parameter to its "value" (to the default when there is
    none), a later child naming the same parameter winning; a parameter that
    no child names is given a new PARAM child without a value, and so its
    default. These functions give the same answers for a tree the frame keeps
    apart from the value-tree state.

    A parameter's current value is read from the parameter itself, in its own
    range, as the value-tree state reads it when told of a change.
*/

/** The value in its own range that the parameter holds now. */
float currentValueOf (const juce::RangedAudioParameter& parameter);

/** The value the tree gives each parameter of the value-tree state, in the
    processor's parameter order.
*/
std::vector<std::pair<juce::RangedAudioParameter*, float>>
    valuesGivenBy (const juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters);

/** Appends a PARAM child with its "id" and its default "value" for every
    parameter that no child names, in the order of their IDs (the order in
    which the value-tree state lays its children out).
*/
void addMissingParameterNodes (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters);

/** Writes every parameter's current value into each child that names it,
    where the child has no value or a value that differs as a float (the
    value-tree state's own test); a value equal as a float stays as written.
*/
void takeCurrentParameterValues (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters);

} // namespace velmora
