/*
 * Runs each dynamics product through blocks of different size, level and automation mode and
 * requires that no memory is allocated along the way. Everything that may allocate, such as
 * preparing and building the buffers, happens before the counter is created.
 */
#include "DynamicsProducts.h"
#include "ProductFixture.h"
#include "support/AllocationCounter.h"

namespace velmora::test
{

template <typename Sample>
class DynamicsAllocation : public ::testing::Test {};
TYPED_TEST_SUITE (DynamicsAllocation, SampleTypes);

TYPED_TEST (DynamicsAllocation, ProcessBlockDoesNotAllocateAfterPrepare)
{
    constexpr int blockSize = 512;

    for (const auto& product : dynamicsProducts())
    {
        SCOPED_TRACE (product.name);
        const auto processor = product.create();
        processor->stopTimer();
        ASSERT_TRUE (HostDriver::prepare (*processor, 2, std::is_same_v<TypeParam, double>,
                                          HostDriver::defaultSampleRate, blockSize));

        // The buffers are reused and processed in place, so later blocks carry the result of
        // earlier ones. That does no harm, as only allocations are judged.
        auto inWindow = makeSine<TypeParam> (2, blockSize, 0.08, 200.0);
        auto loud = makeSine<TypeParam> (2, blockSize, 1.3, 8000.0);
        auto shorter = makeSine<TypeParam> (2, blockSize / 2, 0.3, 200.0);
        // No samples at all: a host may send such a block, and it has to pass without allocating
        // too.
        auto empty = juce::AudioBuffer<TypeParam> (2, 0);
        auto& bypass = HostDriver::parameter (*processor, "bypass");

        // Created last, so that the test's own buffers and the parameter lookup stay out of the
        // count.
        AllocationCounter counter;

        HostDriver::process (*processor, inWindow);     // laws that boost
        HostDriver::process (*processor, loud);         // laws that cut, clip guard
        HostDriver::process (*processor, shorter);      // a smaller block reuses the side-chain storage
        HostDriver::process (*processor, empty);
        processor->automationEnabled = true;
        HostDriver::process (*processor, loud);         // Read mode
        processor->automationWrite = true;
        HostDriver::process (*processor, inWindow);     // Write mode
        bypass.setValue (1.0f);
        HostDriver::process (*processor, loud);         // bypass resets and notifies the host meter
        bypass.setValue (0.0f);
        HostDriver::process (*processor, inWindow);

        EXPECT_EQ (counter.count(), 0u);
    }
}

} // namespace velmora::test
