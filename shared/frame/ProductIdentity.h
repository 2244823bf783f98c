#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** What the build says of a product: its name (also the saved-state type)
    and its version. Each product takes both from its generated
    BuildIdentity.h, so they are written only in the product's CMake call.
*/
struct ProductIdentity
{
    juce::String name;
    juce::String version;
};

} // namespace velmora
