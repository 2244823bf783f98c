#pragma once

#include "FuzzedProduct.h"
#include "support/BuiltProducts.h"

namespace velmora::test
{

/** The repo's tests/fuzz folder: corpora and saved regressions. */
inline juce::File fuzzDirectory()
{
    return juce::File (VELMORA_FUZZ_DIRECTORY);
}

/** A product of the build as the fuzz checks take it. */
inline fuzz::FuzzedProduct fuzzedProduct (const BuiltProduct& p)
{
    return { p.target, p.factory, p.usesFrame };
}

/** The files of a folder, in name order. */
inline juce::Array<juce::File> filesIn (const juce::File& directory)
{
    auto files = directory.findChildFiles (juce::File::findFiles, false);
    files.sort();
    return files;
}

/** Every input a fuzz target's runs keep in the repo: the files of its
    regressions folder, then those of each product's folder in its corpus.
*/
inline juce::Array<juce::File> savedInputs (const juce::String& regressions, const juce::String& corpus)
{
    auto files = filesIn (fuzzDirectory().getChildFile (regressions));

    auto products = fuzzDirectory().getChildFile (corpus).findChildFiles (juce::File::findDirectories, false);
    products.sort();

    for (const auto& product : products)
        files.addArray (filesIn (product));

    return files;
}

} // namespace velmora::test
