/*
 * Turns a product's description of a parameter into a FiniteParameter. The public factories settle
 * range and default, then hand them to make, which packs label, automation flag, category and text
 * functions into JUCE attributes. centredGain goes through continuous and so gets a range that
 * snaps to its default; switchParameter uses a plain stepped range.
 */
#include "ParameterFactory.h"
#include "ParameterRanges.h"
#include "UnityCentredSkew.h"

namespace velmora::parameters
{

static std::unique_ptr<Parameter> make (const juce::String& parameterId, const juce::String& name,
                                        const juce::String& label, juce::NormalisableRange<float> range,
                                        float defaultValue, bool automatable = true,
                                        juce::AudioProcessorParameter::Category category
                                            = juce::AudioProcessorParameter::genericParameter,
                                        const TextConversion& text = {})
{
    auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                          .withLabel (label)
                          .withAutomatable (automatable)
                          .withCategory (category);

    // The with... calls return a changed copy, hence the assignment. Left unset, the function is
    // null and FiniteParameter's constructor installs its own number text.
    if (text.toText)
        attributes = attributes.withStringFromValueFunction (text.toText);

    if (text.fromText)
        attributes = attributes.withValueFromStringFunction (text.fromText);

    return std::make_unique<Parameter> (juce::ParameterID { parameterId, 1 }, name, std::move (range), defaultValue,
                                        attributes);
}

std::unique_ptr<Parameter> continuous (const juce::String& parameterId, const juce::String& name,
                                       const juce::String& label, float start, float end,
                                       float interval, float skew, float defaultValue,
                                       const TextConversion& text, bool automatable,
                                       juce::AudioProcessorParameter::Category category)
{
    // The default is passed twice: the range snaps nearby values to it, the parameter starts from
    // it.
    return make (parameterId, name, label,
                 makeRangeKeepingDefault (start, end, interval, skew, defaultValue),
                 defaultValue, automatable, category, text);
}

std::unique_ptr<Parameter> switchParameter (const juce::String& parameterId, const juce::String& name,
                                            float defaultValue)
{
    // Snapping leaves only 0 and 1: 0.4 becomes 0, 0.5 becomes 1.
    return make (parameterId, name, {}, juce::NormalisableRange<float> (0.0f, 1.0f, 1.0f, 1.0f), defaultValue);
}

std::unique_ptr<Parameter> centredGain (const juce::String& parameterId, const juce::String& name,
                                        const juce::String& label)
{
    // The ends are 10^(dB/20) of the -12 and 12 given to the skew, so both must change together.
    // Unity lies about 748.8 steps above the start: the plain grid would offer 0.9992 or 1.0002,
    // never 1.
    return continuous (parameterId, name, label,
                       std::pow (10.0f, -0.6f), std::pow (10.0f, 0.6f), 0.001f,
                       skewForUnityCentre (-12.0f, 12.0f), 1.0f);
}

} // namespace velmora::parameters
