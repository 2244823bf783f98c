#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace velmora
{

/** The state a frame saves and restores: a value tree laid out as the
    value-tree state keeps its own (a PARAM child per parameter with its "id"
    and "value"), together with whatever else the last restored tree held
    and the properties a product keeps in it.

    Every save and every restore takes one lock, which is never held across a
    call out of this class (no host, no listener, no message thread), so the
    two exclude each other and each waits at most for the other's copying:
    a save is the state before a restore or the state after it, never a part
    of each, and a property written meanwhile is either in it or not.

    The parameters' values live in the parameters: a save writes their
    current values into its copy, and a restore sets them without telling
    anyone, leaving the announcement to its caller once the lock is free.
    The value-tree state's own tree is never replaced, so that nothing but a
    host or a control moves a parameter (assigning a tree there sets every
    parameter to the value it holds, undoing a change that came in between).
*/
class SavedState
{
public:
    /** Starts from the value-tree state's tree as it is now. */
    explicit SavedState (const juce::AudioProcessorValueTreeState& parameterState);

    /** The state with every parameter's current value. */
    juce::ValueTree copy() const;

    /** Takes the tree as the state: screens its values (screenParameterValues),
        adds a PARAM child for every parameter it does not name, and sets each
        parameter whose value it changes through setValue alone, which tells
        no one of the suite's parameters (FiniteParameter). Returns the
        parameters it moved, for the caller to announce.
    */
    std::vector<juce::AudioProcessorParameter*> restore (juce::ValueTree tree);

    /** A property of the root (Scopio's window scale), read or written whole. */
    juce::var getProperty (const juce::Identifier& name) const;
    void setProperty (const juce::Identifier& name, const juce::var& value);

    /** Adds a child after the ones there (a product's own part of its state). */
    void appendChild (const juce::ValueTree& child);

private:
    const juce::AudioProcessorValueTreeState& parameters;
    juce::CriticalSection mutable lock;
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE (SavedState)
};

} // namespace velmora
