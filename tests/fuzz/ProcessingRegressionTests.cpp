/*
 * Replays saved fuzz sessions as ordinary tests and keeps the seed corpus in step with the
 * products. One suite makes the seeds afresh and compares them byte for byte with the files kept;
 * the other feeds saved files to checkProcessingRun and turns each fault it returns into a test
 * failure.
 */
#include "ProcessingRun.h"
#include "ProcessingSeeds.h"
#include "SavedInputs.h"

#include <gtest/gtest.h>

namespace velmora::test
{

namespace
{
    // The index counts in the full builtProducts() list, not in the installed subset the seed
    // suite runs over; a product that is not listed gives -1.
    int indexInProductList (const BuiltProduct& product)
    {
        const auto& products = builtProducts();

        for (size_t i = 0; i < products.size(); ++i)
            if (products[i].target == product.target)
                return (int) i;

        return -1;
    }

    // A file that cannot be loaded ends only this call, so the caller's loop goes on to the next
    // file.
    void expectRunsCleanly (const BuiltProduct& product, const juce::File& file)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();

        // The product is the test's own: the first byte of the file does not choose it here.
        const auto faults = fuzz::checkProcessingRun (fuzzedProduct (product), static_cast<const std::uint8_t*> (bytes.getData()),
                                                      bytes.getSize());

        for (const auto& fault : faults)
            ADD_FAILURE() << file.getFileName() << ": " << fault;
    }
}

class ProcessingFuzzSeeds : public ::testing::TestWithParam<BuiltProduct> {};

// The fuzz runs start from sessions made from each product's parameters today.
TEST_P (ProcessingFuzzSeeds, TheCorpusHoldsTheSessionsMadeFromTheProductToday)
{
    const auto& product = GetParam();
    const auto folder = fuzzDirectory().getChildFile ("processing-corpus").getChildFile (product.target);

    for (const auto& seed : fuzz::processingSeeds (fuzzedProduct (product), indexInProductList (product)))
    {
        juce::MemoryBlock kept;
        ASSERT_TRUE (folder.getChildFile (seed.name).loadFileAsData (kept))
            << folder.getChildFile (seed.name).getFullPathName()
            << " is missing: build write_fuzz_seeds and run it with tests/fuzz as its argument";

        EXPECT_TRUE (kept == seed.bytes) << product.name << "'s seed " << seed.name << " has changed: run write_fuzz_seeds again";
    }
}

INSTANTIATE_TEST_SUITE_P (Installed, ProcessingFuzzSeeds,
                          ::testing::ValuesIn (productsWhere ([] (const auto& p) { return p.installed; })),
                          ProductTestName());

class ProcessingFuzzRegressions : public ::testing::TestWithParam<BuiltProduct> {};

// Every session a fuzz run ever failed on, and those written by hand to
// reproduce a reported fault, and every product's seeds: run on every product.
TEST_P (ProcessingFuzzRegressions, EverySavedSessionRunsCleanly)
{
    // The seeds alone would keep the loop below busy, so an empty regressions folder has to fail
    // by itself.
    ASSERT_FALSE (filesIn (fuzzDirectory().getChildFile ("processing-regressions")).isEmpty());

    for (const auto& file : savedInputs ("processing-regressions", "processing-corpus"))
        expectRunsCleanly (GetParam(), file);
}

INSTANTIATE_TEST_SUITE_P (AllProducts, ProcessingFuzzRegressions, ::testing::ValuesIn (builtProducts()), ProductTestName());

} // namespace velmora::test
