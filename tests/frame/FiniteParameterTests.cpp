/*
 * Checks that parameters::FiniteParameter ignores NaN and infinity and otherwise answers as JUCE's
 * own value-tree parameter does. The first test works on the parameters of a whole
 * SiboAudioProcessor, where a bad value must leave both the normalised value and the raw value
 * behind it as they were. The second builds pairs from identical arguments and feeds both halves
 * the same input, so JUCE's class serves as the expected result. The last ties the type to the
 * factory functions, since the protection reaches a product only through what they create.
 */
#include "SiboAudioProcessor.h"
#include "frame/FiniteParameter.h"
#include "frame/ParameterFactory.h"
#include "frame/ParameterRanges.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmora::test
{

namespace
{
    using Limits = std::numeric_limits<float>;

    // NaN fails every ordered comparison, so a test such as value < 0 || value > 1 lets it pass,
    // while an infinity is caught by it. Both kinds are therefore needed here, in both signs.
    const float notNumbers[] = { Limits::quiet_NaN(), -Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity() };

    /** A parameter made by the factory, and JUCE's own value-tree parameter
        made from the same arguments.
    */
    struct Twins
    {
        // Points at the string literal given to twins(), so nothing here owns or frees it.
        const char* what;
        std::unique_ptr<parameters::FiniteParameter> ours;
        std::unique_ptr<juce::AudioProcessorValueTreeState::Parameter> juces;
    };

    // Both halves can share the ID "p" because neither is added to a processor.
    Twins twins (const char* what, juce::NormalisableRange<float> range, float defaultValue,
                 const juce::AudioProcessorValueTreeStateParameterAttributes& attributes = {})
    {
        return { what,
                 std::make_unique<parameters::FiniteParameter> (juce::ParameterID { "p", 1 }, "P", range, defaultValue, attributes),
                 std::make_unique<juce::AudioProcessorValueTreeState::Parameter> (juce::ParameterID { "p", 1 }, "P", range,
                                                                                   defaultValue, attributes) };
    }

    std::vector<Twins> everyKindTheFactoryMakes()
    {
        using Attributes = juce::AudioProcessorValueTreeStateParameterAttributes;

        std::vector<Twins> kinds;
        // The grid runs from 0.2511886 in steps of 0.001, so 1.0 falls between step 748
        // (0.9991886) and step 749 (1.0001886).
        kinds.push_back (twins ("unity-centred gain, default off the grid",
                                makeRangeKeepingDefault (0.2511886f, 3.9810717f, 0.001f, 0.4316939f, 1.0f), 1.0f,
                                Attributes().withLabel ("db")));
        kinds.push_back (twins ("switch", { 0.0f, 1.0f, 1.0f, 1.0f }, 0.0f));
        kinds.push_back (twins ("no interval", { -10.0f, 10.0f }, 0.0f,
                                Attributes().withCategory (juce::AudioProcessorParameter::compressorLimiterGainReductionMeter)
                                            .withAutomatable (false)));
        kinds.push_back (twins ("whole-number interval", { 20.0f, 2000.0f, 5.0f, 0.3f }, 105.0f));
        // The two functions undo each other: the text "150" is read as 75, which is 0.75 of the
        // way through 0 to 100.
        kinds.push_back (twins ("text functions", { 0.0f, 100.0f, 0.5f }, 50.0f,
                                Attributes().withStringFromValueFunction ([] (float v, int) { return juce::String (v * 2.0f) + " x"; })
                                            .withValueFromStringFunction ([] (const juce::String& t) { return t.getFloatValue() / 2.0f; })
                                            .withDiscrete (true)
                                            .withBoolean (true)));
        return kinds;
    }
}

// JUCE passes a host's NaN on (its limits let it through) and would store it;
// an infinity would jump to an end of the range.
TEST (FiniteParameter, AValueThatIsNoNumberKeepsTheOneBeforeOnEveryPathAHostTakes)
{
    SiboAudioProcessor processor;

    for (const auto* id : { DynamicsFrame::inputGainId, DynamicsFrame::modeId, SiboAudioProcessor::depthId })
    {
        auto& parameter = processor.getParameterById (id);
        const auto& raw = *processor.rawParameterValue (id);

        for (auto notifying : { false, true })
        {
            for (auto value : notNumbers)
            {
                SCOPED_TRACE (juce::String (id) + (notifying ? ", notifying the host, " : ", plain, ") + juce::String (value));

                // Starting each round from 0.7 keeps a value damaged in one round from passing as
                // the held one in the next. It is read back because the range may snap it.
                parameter.setValueNotifyingHost (0.7f);
                const auto held = parameter.getValue();
                const auto heldRaw = raw.load();
                // The raw value is in real units and the held one is normalised, so they are
                // matched through the range before the bad value arrives.
                ASSERT_EQ (heldRaw, parameter.convertFrom0to1 (held));

                if (notifying)
                    parameter.setValueNotifyingHost (value);
                else
                    parameter.setValue (value);

                EXPECT_EQ (parameter.getValue(), held);
                EXPECT_EQ (raw.load(), heldRaw);
            }
        }
    }
}

TEST (FiniteParameter, AnswersAsJucesOwnValueTreeParameterForEveryNumber)
{
    // -0.25 and 1.75 are finite but out of range: they must get JUCE's treatment, not be ignored
    // like a NaN.
    const float values[] = { 0.0f, 0.013f, 0.25f, 0.5f, 0.6f, 0.77f, 1.0f, -0.25f, 1.75f, Limits::denorm_min(), -0.0f };
    const char* texts[] = { "0", "1", "7.5", "-3", "150", "1e3", "abc", "" };

    for (auto& kind : everyKindTheFactoryMakes())
    {
        SCOPED_TRACE (kind.what);
        // Through the base class, as hosts and JUCE's clients call them (JUCE
        // keeps its overrides private).
        juce::RangedAudioParameter& ours = *kind.ours;
        juce::RangedAudioParameter& juces = *kind.juces;

        // Compared before any value is set, which covers the state the constructors leave.
        EXPECT_EQ (ours.getDefaultValue(), juces.getDefaultValue());
        EXPECT_EQ (ours.getValue(), juces.getValue());
        EXPECT_EQ (kind.ours->get(), kind.juces->get());
        EXPECT_EQ (ours.getNumSteps(), juces.getNumSteps());
        EXPECT_EQ (ours.isDiscrete(), juces.isDiscrete());
        EXPECT_EQ (ours.isBoolean(), juces.isBoolean());
        EXPECT_EQ (ours.getLabel(), juces.getLabel());
        EXPECT_EQ (ours.getCategory(), juces.getCategory());
        EXPECT_EQ (ours.isAutomatable(), juces.isAutomatable());
        EXPECT_EQ (ours.isMetaParameter(), juces.isMetaParameter());
        EXPECT_EQ (ours.getCurrentValueAsText(), juces.getCurrentValueAsText());

        for (auto value : values)
        {
            SCOPED_TRACE (value);
            ours.setValue (value);
            juces.setValue (value);

            EXPECT_EQ (ours.getValue(), juces.getValue());
            EXPECT_EQ (kind.ours->get(), kind.juces->get());
            EXPECT_EQ (ours.getCurrentValueAsText(), juces.getCurrentValueAsText());
            EXPECT_EQ (ours.getText (value, 0), juces.getText (value, 0));
            EXPECT_EQ (ours.getText (value, 4), juces.getText (value, 4));
        }

        // "abc" and the empty text hold no number; only agreement with JUCE is asked for, not a
        // particular result.
        for (const auto* text : texts)
            EXPECT_EQ (ours.getValueForText (text), juces.getValueForText (text)) << text;
    }
}

// The cast gives null for another type. Each temporary owner lives to the end of its full
// expression, so the cast sees a live object.
TEST (FiniteParameter, IsWhatTheFactoriesMake)
{
    EXPECT_NE (dynamic_cast<parameters::FiniteParameter*> (parameters::continuous ("c", "C", {}, 0.0f, 1.0f, 0.01f, 1.0f, 0.5f).get()), nullptr);
    EXPECT_NE (dynamic_cast<parameters::FiniteParameter*> (parameters::switchParameter ("s", "S", 0.0f).get()), nullptr);
    EXPECT_NE (dynamic_cast<parameters::FiniteParameter*> (parameters::centredGain ("g", "G", "db").get()), nullptr);
}

} // namespace velmora::test
