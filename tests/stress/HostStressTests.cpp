#include "StressTest.h"

namespace velmora::test
{

/** Blocks of finite input after which a product's output must be finite
    again, whatever non-finite input came before: 8 blocks of 512 samples at
    48 kHz, 85 ms, beyond the 40 ms of the longest line in which a product
    keeps what came in (the Swayla Mac edition's depth tap).
*/
static constexpr int blocksToRecover = 8;

/** Blocks a hostile input lasts before finite input returns. */
static constexpr int hostileBlocks = 4;

/** Every product through every format it is built in, driven as a host that
    tries everything a host may do: the product and format are the parameter.
*/
class HostStress : public StressTest {};

TEST_P (HostStress, EverySampleRateAndBlockSizeInEveryPrecision)
{
    VELMORA_TRACE_STRESS_SEED();

    static constexpr int preparedMaximum = 4096;
    static const int blockSizes[] = { 0, 1, 2, 3, 17, 64, 511, 512, 513, 4096 };

    for (auto doublePrecision : host->precisions())
    {
        for (auto sampleRate : stressSampleRates())
        {
            SCOPED_TRACE (juce::String (sampleRate) + " Hz, " + (doublePrecision ? "double" : "float"));
            host->prepare (sampleRate, preparedMaximum, doublePrecision);

            for (auto size : blockSizes)
                for (auto input : { StressInput::noise, StressInput::square })
                    EXPECT_TRUE (host->process (size, input)) << size << " samples of " << nameOf (input);

            // A host may send more than it announced: twice the maximum, and
            // after a re-prepare for short blocks, long ones.
            if (GetParam().takesBlocksBeyondThePreparedMaximum())
            {
                EXPECT_TRUE (host->process (2 * preparedMaximum, StressInput::square)) << "a block of twice the maximum";

                host->prepare (sampleRate, 64, doublePrecision);

                for (auto size : { 65, 513, 4096 })
                    EXPECT_TRUE (host->process (size, StressInput::noise)) << size << " samples after preparing for 64";
            }

            host->release();
        }
    }

    if (GetParam().allocationsAreTheProducts())
    {
        EXPECT_EQ (host->allocations(), 0u);
    }

    EXPECT_TRUE (parametersInRange (host->processor()));
}

TEST_P (HostStress, EveryParameterSweptThenRandomBetweenBlocksWithResetBypassAndRePrepare)
{
    VELMORA_TRACE_STRESS_SEED();
    auto& processor = host->processor();
    const auto& parameters = processor.getParameters();

    for (auto doublePrecision : host->precisions())
    {
        SCOPED_TRACE (doublePrecision ? "double" : "float");
        host->prepare (48000.0, 512, doublePrecision);

        // Each parameter from one end of its range to the other and back to
        // its default, the others at theirs.
        for (int index = 0; index < parameters.size(); ++index)
        {
            for (int step = 0; step <= 10; ++step)
            {
                parameters[index]->setValueNotifyingHost ((float) step / 10.0f);
                ASSERT_TRUE (host->process (512, StressInput::square)) << parameters[index]->getName (64) << " at step " << step;
            }

            parameters[index]->setValueNotifyingHost (parameters[index]->getDefaultValue());
            ASSERT_TRUE (parametersInRange (processor)) << "after sweeping " << parameters[index]->getName (64);
        }

        for (int block = 0; block < 300; ++block)
        {
            setRandomValues (processor, hostSet, random);

            const auto action = random.nextInt (40);

            if (action == 0)
            {
                processor.reset();
            }
            else if (action == 1)
            {
                const auto& rates = stressSampleRates();
                host->prepare (rates[(size_t) random.nextInt ((int) rates.size())], 1 + random.nextInt (2048), doublePrecision);
            }
            else if (action == 2)
            {
                host->release();
                host->prepare (48000.0, 512, doublePrecision);
            }
            else if (auto* bypass = processor.getBypassParameter(); action == 3 && bypass != nullptr)
            {
                bypass->setValueNotifyingHost (bypass->getValue() < 0.5f ? 1.0f : 0.0f);
            }

            const auto size = random.nextInt (processor.getBlockSize() + 1);
            const auto input = random.nextBool() ? StressInput::noise : StressInput::square;
            const auto hostBypass = random.nextInt (10) == 0;
            ASSERT_TRUE (host->process (size, input, hostBypass)) << "block " << block << " of " << size << " samples";
            ASSERT_TRUE (parametersInRange (processor)) << "block " << block;
        }

        // A host changes the precision only while the plug-in is released.
        host->release();
    }

    if (GetParam().allocationsAreTheProducts())
    {
        EXPECT_EQ (host->allocations(), 0u);
    }
}

TEST_P (HostStress, OutputIsFiniteAgainSoonAfterHostileInput)
{
    VELMORA_TRACE_STRESS_SEED();
    auto& processor = host->processor();

    static const StressInput hostile[] = { StressInput::silence, StressInput::square, StressInput::denormals,
                                           StressInput::nan, StressInput::positiveInfinity, StressInput::negativeInfinity,
                                           StressInput::oneNanSample };

    for (auto doublePrecision : host->precisions())
    {
        host->prepare (48000.0, 512, doublePrecision);

        for (int settings = 0; settings < 4; ++settings)
        {
            SCOPED_TRACE (juce::String (doublePrecision ? "double, " : "float, ")
                          + (settings == 0 ? "defaults" : "random settings " + juce::String (settings)));

            if (settings > 0)
                setRandomValues (processor, hostSet, random);

            for (auto input : hostile)
            {
                SCOPED_TRACE (nameOf (input));

                for (int block = 0; block < hostileBlocks; ++block)
                {
                    const auto finite = host->process (512, input);

                    if (isFinite (input))
                    {
                        EXPECT_TRUE (finite) << "block " << block;
                    }
                }

                int finiteFrom = -1;

                for (int block = 0; block < blocksToRecover + 4; ++block)
                {
                    const auto finite = host->process (512, StressInput::noise);

                    if (! finite)
                        finiteFrom = -1;
                    else if (finiteFrom < 0)
                        finiteFrom = block;
                }

                EXPECT_GE (finiteFrom, 0) << "the output is not finite at the end of " << blocksToRecover + 4 << " blocks of finite input";
                EXPECT_LT (finiteFrom, blocksToRecover) << "blocks before the output is finite again";
                ASSERT_TRUE (parametersInRange (processor));
            }
        }

        host->release();
    }

    if (GetParam().allocationsAreTheProducts())
    {
        EXPECT_EQ (host->allocations(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P (Products, HostStress, ::testing::ValuesIn (hostedTargets()), StressTargetName());

} // namespace velmora::test
