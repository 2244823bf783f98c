#pragma once

#include "FuzzedProduct.h"

#include <utility>
#include <vector>

namespace velmora::fuzz
{

/** A named seed of the processing fuzz target. */
struct ProcessingSeed
{
    juce::String name;
    juce::MemoryBlock bytes;
};

/** The sessions a product's processing fuzz runs start from, made from its
    parameters: its defaults, every parameter moved in double precision,
    non-finite automation on every parameter, hostile input and the way back,
    rates and block sizes from the smallest to the largest. productIndex is
    its place in the product list (the first byte).
*/
std::vector<ProcessingSeed> processingSeeds (const FuzzedProduct& product, int productIndex);

} // namespace velmora::fuzz
