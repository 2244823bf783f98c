#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace velmora::test
{

/** A product of the build, as velmora_add_plugin made it: its identity, its
    built plug-in files and its processor in-process. The list is generated
    from the build's product list, so every table below gets a new product by
    its existing.
*/
struct BuiltProduct
{
    juce::String target;            // the CMake name, "sibo"
    juce::String name, code, makerCode, maker, version;
    juce::String vst2File;
    juce::String vst3Bundle;        // empty when the product has no VST3 build
    juce::String vst3Categories;    // "Fx|Dynamics"
    bool usesFrame;                 // built on the suite's processor frame
    bool installed;                 // false for a product that exists only for the tests
    juce::AudioProcessor* (*factory)();

    /** A new instance of the product's processor, made as the plug-in makes it. */
    std::unique_ptr<juce::AudioProcessor> create() const    { return std::unique_ptr<juce::AudioProcessor> (factory()); }

    bool hasVst3() const    { return vst3Bundle.isNotEmpty(); }

    /** The VST2 unique ID: the four characters of the plug-in code, big-endian. */
    int vst2UniqueId() const;

    /** 0xMMmmpp from the version MM.mm.pp. */
    int versionCode() const;
};

/** Every product of the build, in the order of the product list. */
const std::vector<BuiltProduct>& builtProducts();

/** The products for which the predicate holds, in list order. */
std::vector<BuiltProduct> productsWhere (const std::function<bool (const BuiltProduct&)>& predicate);

/** The products built on the suite's frame (all but a product of its own kind). */
std::vector<BuiltProduct> framedProducts();

/** The products with a VST3 build. */
std::vector<BuiltProduct> vst3Products();

/** The product of that name; fails the test when there is none. */
const BuiltProduct& builtProduct (const juce::String& name);

/** Test names and failure messages name the product. */
void PrintTo (const BuiltProduct& product, std::ostream* os);

/** A test name made of the product's installed file name (letters and
    digits only): unique in the build, where two products may share a name.
*/
std::string productTestName (const BuiltProduct& product);

struct ProductTestName
{
    template <class ParamType>
    std::string operator() (const ::testing::TestParamInfo<ParamType>& info) const
    {
        if constexpr (std::is_same_v<ParamType, BuiltProduct>)
            return productTestName (info.param);
        else
            return productTestName (std::get<0> (info.param)) + "_" + std::to_string (info.index);
    }
};

} // namespace velmora::test
