/*
 * Compares the parameters a host sees through the loaded plug-in with the in-process reference
 * processor's, index by index, first as listed and then after setting both to the same value, so
 * the processor supplies each expected result.
 */
#include "HostedVst2Test.h"

namespace velmora::test
{

using Vst2Parameters = HostedVst2Test;

TEST_P (Vst2Parameters, AreListedInTheProcessorsOrderWithItsNamesDefaultsAndAutomation)
{
    const auto& hostedParameters = hosted->getParameters();
    const auto& ownParameters = reference->getParameters();
    ASSERT_EQ (hostedParameters.size(), ownParameters.size());

    for (int i = 0; i < ownParameters.size(); ++i)
    {
        SCOPED_TRACE (ownParameters[i]->getName (100));
        // The reference is asked for at most 32 characters but the hosted side for up to 100, so a
        // longer name must arrive already shortened.
        EXPECT_EQ (hostedParameters[i]->getName (100), ownParameters[i]->getName (32));
        EXPECT_EQ (hostedParameters[i]->getLabel(), ownParameters[i]->getLabel());
        EXPECT_EQ (hostedParameters[i]->getValue(), ownParameters[i]->getValue());
        EXPECT_EQ (hostedParameters[i]->isAutomatable(), ownParameters[i]->isAutomatable());
    }
}

TEST_P (Vst2Parameters, ValueSetByTheHostIsTakenAsTheProcessorTakesIt)
{
    const auto& hostedParameters = hosted->getParameters();
    const auto& ownParameters = reference->getParameters();
    ASSERT_EQ (hostedParameters.size(), ownParameters.size());

    for (int i = 0; i < ownParameters.size(); ++i)
    {
        for (auto value : { 0.0f, 0.013f, 0.3f, 0.5f, 0.77f, 1.0f })
        {
            SCOPED_TRACE (ownParameters[i]->getName (100) + " at " + juce::String (value));
            setBoth (i, value);
            EXPECT_EQ (hostedParameters[i]->getValue(), ownParameters[i]->getValue());
            // The cut comes before the trim: a text whose 24th character is its first space is
            // expected with 23 characters.
            EXPECT_EQ (hostedParameters[i]->getCurrentValueAsText(),
                       ownParameters[i]->getCurrentValueAsText().substring (0, 24).trim());
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Products, Vst2Parameters, ::testing::ValuesIn (builtProducts()), ProductTestName());

} // namespace velmora::test
