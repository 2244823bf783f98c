#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstddef>
#include <optional>

namespace velmora
{

/** How much a saved state may ask of the reader. A real state of any product
    is a few hundred bytes, two levels deep and a few dozen trees and
    properties; these leave room for far larger products while keeping a
    hostile file cheap to read or refuse (well under a second, and memory of
    a small multiple of its size).
*/
struct StateReaderLimits
{
    /** Only this many bytes from the start are looked at: the tree must end
        within them (bytes after the tree are ignored, as JUCE ignores them).
    */
    std::size_t maxBytes = 1u << 20;

    /** Trees and var arrays together: the root is level 1, each child tree or
        nested array one level more.
    */
    int maxDepth = 32;

    /** Trees and properties together. Each brings a name, which JUCE keeps in
        its global string pool and looks up by a linear search among the
        tree's properties: tens of thousands of new names take seconds.
        (Array elements are bounded by the size: each takes at least a byte.)
    */
    int maxTreesAndProperties = 4096;
};

/** Reads a state written by juce::ValueTree::writeToStream.

    Every count and length is checked against the bytes that are left before
    anything is reserved or looped over, so no input can make the reader hang,
    allocate more than a small multiple of its size, recurse beyond the depth
    limit or run into undefined behaviour. An input that JUCE's writer could
    not have produced (a count or length that does not fit, a negative or
    over-long compressed int, an empty or unterminated name, a property name
    repeated in one tree, a string that is not NUL-terminated UTF-8, a value
    whose length disagrees with its kind) is refused as a whole; a well-formed input within the limits gives exactly
    the tree that juce::ValueTree::readFromData gives.

    Returns nothing for a null or empty input.
*/
std::optional<juce::ValueTree> readStateTree (const void* data, std::size_t numBytes,
                                              const StateReaderLimits& limits = {});

/** Makes a restored tree safe to hand to the parameter tree.

    AudioProcessorValueTreeState looks at every direct child of the root,
    whatever its type, converts its "id" to a string and, when that names a
    parameter, applies the child's "value" (or the default when there is no
    "value"). So, for every direct child with an "id":
    - an "id" that is not a string is removed, so that nothing converts it;
    - when the "id" names a parameter, a "value" that is not a finite number
      (NaN, infinity, a string, an array, binary data, void) becomes the
      parameter's current value, and a finite one outside the parameter's
      range is limited to the range. A missing "value" stays missing.
    Root properties, deeper trees and children without an "id" are untouched.
*/
void screenParameterValues (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters);

} // namespace velmora
