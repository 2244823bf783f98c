#include "SiboTestFixture.h"
#include "support/AllocationCounter.h"

namespace velmora::test
{

template <typename Sample>
using SiboAllocation = SiboFixture<Sample>;
TYPED_TEST_SUITE (SiboAllocation, SampleTypes);

TYPED_TEST (SiboAllocation, ProcessBlockDoesNotAllocateAfterPrepare)
{
    auto loud = makeSine<TypeParam> (2, this->blockSize, 0.99, 8000.0);
    auto shorter = makeSine<TypeParam> (2, this->blockSize / 2, 0.3, 8000.0);
    auto empty = juce::AudioBuffer<TypeParam> (2, 0);

    auto countAllocations = [this] (auto& buffer)
    {
        AllocationCounter counter;
        this->process (buffer);
        return counter.count();
    };

    EXPECT_EQ (countAllocations (loud), 0u);       // law, clip guard
    EXPECT_EQ (countAllocations (shorter), 0u);    // a smaller block reuses the side-chain storage
    EXPECT_EQ (countAllocations (empty), 0u);

    this->processor.automationEnabled = true;
    EXPECT_EQ (countAllocations (loud), 0u);       // Read mode

    this->set ("bypass", 1.0f);
    EXPECT_EQ (countAllocations (loud), 0u);       // bypass resets and notifies the host meter
}

} // namespace velmora::test
