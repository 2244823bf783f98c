// Writes each installed product's seeds into the fuzz corpora:
// write_fuzz_seeds <tests/fuzz>  ->  <tests/fuzz>/corpus/<product>/real-state
//                                    <tests/fuzz>/processing-corpus/<product>/<session>
#include "fuzz/ProcessingSeeds.h"
#include "fuzz/StateRestoreCheck.h"
#include "support/BuiltProducts.h"

#include <iostream>

// Returns false after reporting the path on standard error, which main turns into exit code 1.
static bool write (const juce::File& file, const juce::MemoryBlock& bytes)
{
    // The folder comes first, because a corpus folder may not exist yet; if it cannot be made, the
    // file is not attempted.
    if (! file.getParentDirectory().createDirectory() || ! file.replaceWithData (bytes.getData(), bytes.getSize()))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return false;
    }

    std::cout << file.getFullPathName() << ": " << bytes.getSize() << " bytes\n";
    return true;
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: write_fuzz_seeds <the repo's tests/fuzz folder>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    // An absolute argument is taken as it is; a relative one is resolved against the current
    // folder.
    const auto fuzz = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const auto& products = velmora::test::builtProducts();

    for (size_t index = 0; index < products.size(); ++index)
    {
        const auto& product = products[index];

        if (! product.installed)
            continue;

        const velmora::fuzz::FuzzedProduct fuzzed { product.target, product.factory, product.usesFrame };

        // The first failed write ends the run; files written before it stay in place.
        if (! write (fuzz.getChildFile ("corpus").getChildFile (product.target).getChildFile ("real-state"),
                     velmora::fuzz::makeRealState (fuzzed)))
            return 1;

        // The index is the position in the full product list, skipped products included, so
        // leaving one out does not shift the number passed for those after it.
        for (const auto& seed : velmora::fuzz::processingSeeds (fuzzed, (int) index))
            if (! write (fuzz.getChildFile ("processing-corpus").getChildFile (product.target).getChildFile (seed.name),
                         seed.bytes))
                return 1;
    }

    return 0;
}
