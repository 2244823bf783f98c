// Writes each installed product's real saved state into the fuzz corpus:
// write_fuzz_seeds <tests/fuzz>  ->  <tests/fuzz>/corpus/<product>/real-state
#include "fuzz/StateRestoreCheck.h"
#include "support/BuiltProducts.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: write_fuzz_seeds <the repo's tests/fuzz folder>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const auto corpus = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]).getChildFile ("corpus");

    for (const auto& product : velmora::test::builtProducts())
    {
        if (! product.installed)
            continue;

        const auto state = velmora::fuzz::makeRealState ({ product.target, product.factory, product.usesFrame });
        const auto file = corpus.getChildFile (product.target).getChildFile ("real-state");

        if (! file.getParentDirectory().createDirectory() || ! file.replaceWithData (state.getData(), state.getSize()))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }

        std::cout << file.getFullPathName() << ": " << state.getSize() << " bytes\n";
    }

    return 0;
}
