/*
 * Replays the installed products through their cases and checks the results against the recorded
 * text in both directions. The first test goes from cases to records, so a case without a record
 * fails; the second goes from records to cases, so a record whose case was dropped fails too. Both
 * share one parsed copy of the recorded file.
 */
#include "RecordedOutputs.h"

namespace velmora::test
{

/** Every product's sound, bit for bit, against what was recorded from it
    (products/recorded-outputs.txt, written by tests/tools/record_outputs):
    a change that makes a block faster must leave every output sample as it
    was, over automated parameters, rates, block sizes, layouts and both
    precisions.
*/
using RecordedOutputTest = ::testing::TestWithParam<BuiltProduct>;

namespace
{
    const RecordedOutputs& recordedOutputs()
    {
        // Read on first use and then kept, so iterators from separate calls belong to the same map
        // and can be compared.
        static const auto recorded = readRecordedOutputs (juce::File (VELMORA_RECORDED_OUTPUTS));
        return recorded;
    }

    std::vector<BuiltProduct> installedProducts()
    {
        return productsWhere ([] (const auto& p) { return p.installed; });
    }
}

TEST_P (RecordedOutputTest, EveryCaseGivesTheRecordedSamples)
{
    const auto& product = GetParam();
    const auto cases = outputCasesFor (product);
    // With no cases the loop below would pass without comparing anything.
    ASSERT_FALSE (cases.empty());

    for (const auto& outputCase : cases)
    {
        const auto key = outputCase.key (product);
        const auto found = recordedOutputs().find (key);

        if (found == recordedOutputs().end())
        {
            ADD_FAILURE() << key << " has no recorded output: record it with record_outputs";
            continue;
        }

        OutputRecord expected;
        ASSERT_TRUE (OutputRecord::fromText (found->second, expected)) << key << ": " << found->second;

        const auto actual = runOutputCase (product, outputCase);

        for (size_t part = 0; part < expected.hashes.size(); ++part)
        {
            // A product's state carries over between blocks, so quarters after the first
            // difference would tell little more.
            if (actual.hashes[part] != expected.hashes[part])
            {
                ADD_FAILURE() << key << ": the output differs from quarter " << part + 1 << " of the run on";
                break;
            }
        }

        EXPECT_EQ (actual.lastSamples, expected.lastSamples) << key << ": the last samples";
    }
}

TEST_P (RecordedOutputTest, NoRecordedCaseIsLeftUnrun)
{
    const auto& product = GetParam();
    // The slash keeps a target from claiming records of another whose name merely starts with its
    // own.
    const auto prefix = product.target.toStdString() + "/";
    std::set<std::string> keys;

    for (const auto& outputCase : outputCasesFor (product))
        keys.insert (outputCase.key (product));

    for (const auto& [key, record] : recordedOutputs())
    {
        if (key.rfind (prefix, 0) == 0)
        {
            EXPECT_EQ (keys.count (key), 1u) << key << " is recorded but no longer run";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Products, RecordedOutputTest, ::testing::ValuesIn (installedProducts()), ProductTestName());

} // namespace velmora::test
