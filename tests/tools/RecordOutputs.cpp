// Records every installed product's output in each case the recorded-output
// tests run (tests/products/RecordedOutputs.h):
// record_outputs <tests/products/recorded-outputs.txt>
// Run it only when a product's sound is meant to change, and say so in the commit.
#include "products/RecordedOutputs.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: record_outputs <the repo's tests/products/recorded-outputs.txt>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    juce::String text ("# Each product's output per case, from record_outputs: four hashes of the\n"
                       "# output samples' bytes (one per quarter of the run), then the last sample\n"
                       "# of each output channel.\n");
    auto numCases = 0;

    for (const auto& product : velmora::test::builtProducts())
    {
        if (! product.installed)
            continue;

        for (const auto& outputCase : velmora::test::outputCasesFor (product))
        {
            text << outputCase.key (product) << " "
                 << velmora::test::runOutputCase (product, outputCase).toText() << "\n";
            ++numCases;
        }
    }

    if (! file.replaceWithText (text, false, false, "\n"))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return 1;
    }

    std::cout << file.getFullPathName() << ": " << numCases << " cases\n";
    return 0;
}
