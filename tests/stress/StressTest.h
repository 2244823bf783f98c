#pragma once

#include "HangWatch.h"
#include "StressHost.h"
#include "StressSeed.h"
#include "StressTarget.h"

namespace velmora::test
{

/** A stress case on one row of the tables: the product, loaded as the row
    says and prepared at 48 kHz for blocks of 512, in a host that counts its
    allocations; the seeded random source of the case; the parameters a host
    sets. A case that hangs ends the run.
*/
class StressTest : public ::testing::TestWithParam<StressTarget>
{
protected:
    void SetUp() override
    {
        juce::String error;
        auto processor = GetParam().create (48000.0, 512, error);
        ASSERT_NE (processor, nullptr) << error;
        host = std::make_unique<StressHost> (std::move (processor), random.nextInt64());
    }

    HangWatch hangWatch;
    juce::Random random { seededRandomForThisTest() };
    std::unique_ptr<StressHost> host;
    const std::vector<int> hostSet = GetParam().hostSetParameters();
};

} // namespace velmora::test
