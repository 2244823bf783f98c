#include "HostedVst2Test.h"
#include "NonFiniteAutomation.h"

namespace velmora::test
{

using Vst2Automation = HostedVst2Test;

// A VST2 host's setParameter reaches the parameter as it is: a NaN or an
// infinity keeps the value the parameter had, which the host reads back, and
// the output is what it was.
TEST_P (Vst2Automation, AValueThatIsNoNumberKeepsEveryParameterWhereItWas)
{
    AutomationPair pair (*hosted, *reference, sampleRate, blockSize);
    ASSERT_EQ (pair.processAndCompare (2), "");

    for (int i = 0; i < pair.numParameters(); ++i)
    {
        for (auto value : { NonFinite::nan, NonFinite::positiveInfinity, NonFinite::negativeInfinity })
        {
            SCOPED_TRACE (reference->getParameters()[i]->getName (100) + " at " + nameOf (value));

            const auto held = pair.hostedValue (i);
            pair.automate (i, valueOf (value));

            // What a host automates; the dynamics products' host meter is
            // theirs to write, from their own timer.
            if (reference->getParameters()[i]->isAutomatable())
                EXPECT_EQ (pair.hostedValue (i), held);

            EXPECT_EQ (pair.processAndCompare (2), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Products, Vst2Automation, ::testing::ValuesIn (builtProducts()), ProductTestName());

} // namespace velmora::test
