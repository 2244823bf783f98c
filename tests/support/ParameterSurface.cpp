/*
 * Checks the parameters a processor declares against a table, position by position. A wrong count
 * or a parameter without a range ends the check at once; other mismatches are all reported, each
 * under its row's ID.
 */
#include "ParameterSurface.h"

#include <gtest/gtest.h>

namespace velmora::test
{

void expectParameterSurface (const juce::AudioProcessor& processor, const std::vector<ParameterRow>& rows)
{
    const auto& parameters = processor.getParameters();
    // Ending here on unequal counts keeps rows[i] within bounds below. The assertion leaves only
    // this function, so the calling test carries on after it.
    ASSERT_EQ (parameters.size(), (int) rows.size());

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& row = rows[(size_t) i];
        SCOPED_TRACE (row.id);

        auto* p = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (p, nullptr);

        const auto& range = p->getNormalisableRange();
        EXPECT_EQ (p->getParameterID(), row.id);
        EXPECT_EQ (p->getName (100), row.name);
        EXPECT_EQ (p->getLabel(), row.label);
        EXPECT_NEAR (range.start, row.start, 1.0e-6f);
        EXPECT_NEAR (range.end, row.end, 1.0e-6f);
        EXPECT_FLOAT_EQ (range.interval, row.interval);
        EXPECT_NEAR (range.skew, row.skew, 1.0e-5f);
        // The default is stored normalised and is converted back before comparing: 0.5 on a linear
        // range of 0 to 10 is 5.
        EXPECT_NEAR (p->convertFrom0to1 (p->getDefaultValue()), row.defaultValue, 1.0e-6f);
        EXPECT_EQ (p->isAutomatable(), row.automatable);
        EXPECT_FALSE (p->isMetaParameter());
        EXPECT_FALSE (p->isDiscrete());
        EXPECT_EQ (p->getCategory(), juce::String (row.id) == "hostmeter"
                                         ? juce::AudioProcessorParameter::compressorLimiterGainReductionMeter
                                         : juce::AudioProcessorParameter::genericParameter);
    }
}

} // namespace velmora::test
