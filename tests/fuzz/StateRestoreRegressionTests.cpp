/*
 * Runs the state restore check over the inputs kept in the repo, as two parameterised suites. One
 * compares each installed product's seed file with the state the product saves now; the other
 * loads the saved inputs into every built product, through a helper that turns each fault into a
 * test failure.
 */
#include "SavedInputs.h"
#include "StateRestoreCheck.h"

#include <gtest/gtest.h>

namespace velmora::test
{

namespace
{
    // A file that cannot be read ends only this call, because ASSERT_TRUE returns from the
    // function it stands in; the caller goes on to the next file.
    void expectRestoresCleanly (const BuiltProduct& product, const juce::File& file)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();

        const auto p = fuzzedProduct (product);
        const auto faults = fuzz::checkStateRestore (p, fuzz::makeRealState (p), bytes.getData(), bytes.getSize());

        for (const auto& fault : faults)
            ADD_FAILURE() << file.getFileName() << ": " << fault;
    }
}

// Each suite has its own fixture type, so that each can be instantiated with a different set of
// products.
class StateFuzzSeeds : public ::testing::TestWithParam<BuiltProduct> {};

// The fuzz runs start from the state each product saves today.
TEST_P (StateFuzzSeeds, TheCorpusHoldsTheStateTheProductSavesToday)
{
    const auto& product = GetParam();
    const auto seed = fuzzDirectory().getChildFile ("corpus").getChildFile (product.target).getChildFile ("real-state");

    juce::MemoryBlock kept;
    ASSERT_TRUE (seed.loadFileAsData (kept))
        << seed.getFullPathName() << " is missing: build write_fuzz_seeds and run it with tests/fuzz as its argument";

    // Compares bytes, not settings, so a change to a product's parameters or to how it writes its
    // state calls for a new seed.
    EXPECT_TRUE (kept == fuzz::makeRealState (fuzzedProduct (product)))
        << product.name << " saves other bytes than its seed: run write_fuzz_seeds again";
}

INSTANTIATE_TEST_SUITE_P (Installed, StateFuzzSeeds,
                          ::testing::ValuesIn (productsWhere ([] (const auto& p) { return p.installed; })),
                          ProductTestName());

class StateFuzzRegressions : public ::testing::TestWithParam<BuiltProduct> {};

// Every input a fuzz run ever failed on, the hand-made hostile
// states among them, and every product's seed: loaded into every product.
TEST_P (StateFuzzRegressions, EverySavedInputLoadsCleanly)
{
    // Without this, an empty or missing folder would go unnoticed, as the loop would simply have
    // fewer files to load.
    ASSERT_FALSE (filesIn (fuzzDirectory().getChildFile ("regressions")).isEmpty());

    for (const auto& file : savedInputs ("regressions", "corpus"))
        expectRestoresCleanly (GetParam(), file);
}

INSTANTIATE_TEST_SUITE_P (AllProducts, StateFuzzRegressions, ::testing::ValuesIn (builtProducts()), ProductTestName());

} // namespace velmora::test
