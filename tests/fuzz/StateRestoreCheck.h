#pragma once

#include "FuzzedProduct.h"

#include <string>
#include <vector>

namespace velmora::fuzz
{

/** A state as a user saves one: the product prepared, every parameter moved
    to a seeded value, the state saved. The same bytes on every machine.
*/
juce::MemoryBlock makeRealState (const FuzzedProduct& product);

/** Loads the bytes as a host loads a project into an instance that holds
    startState, then saves, restores the saved state into a new instance and
    processes blocks in both. Returns what went wrong, empty when nothing:
    - a parameter that is not finite or outside its range (normalised and
      plain, and the value the processor's audio code reads);
    - a state the frame's reader refuses that changed the state all the same;
    - restored values that differ from the saved ones;
    - output that is not finite for finite input.
*/
std::vector<std::string> checkStateRestore (const FuzzedProduct& product, const juce::MemoryBlock& startState,
                                            const void* data, std::size_t numBytes);

} // namespace velmora::fuzz
