#include "ParameterNodes.h"

namespace velmora
{

static const juce::Identifier idKey ("id"), valueKey ("value"), parameterType ("PARAM");

/** The parameter a child names, or null. */
static juce::RangedAudioParameter* parameterNamedBy (const juce::ValueTree& child,
                                                     const juce::AudioProcessorValueTreeState& parameters)
{
    return parameters.getParameter (child.getProperty (idKey).toString());
}

static float defaultValueOf (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getDefaultValue());
}

static float currentValueOf (const juce::RangedAudioParameter& parameter,
                             const juce::AudioProcessorValueTreeState& parameters)
{
    return parameters.getRawParameterValue (parameter.paramID)->load();
}

/** Every parameter of the value-tree state, in the processor's order. */
template <typename Function>
static void forEachParameter (const juce::AudioProcessorValueTreeState& parameters, Function&& function)
{
    for (auto* parameter : parameters.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (parameters.getParameter (ranged->paramID) == ranged)
                function (*ranged);
}

/** The IDs of the parameters the tree's children name. */
static juce::StringArray namedParameters (const juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters)
{
    juce::StringArray named;

    for (const auto& child : state)
        if (auto* parameter = parameterNamedBy (child, parameters))
            named.addIfNotAlreadyThere (parameter->paramID);

    return named;
}

/** The same test as the value-tree state's: an equal value sends nothing. */
static void setIfDifferent (juce::RangedAudioParameter& parameter, float value,
                            const juce::AudioProcessorValueTreeState& parameters)
{
    if (value != currentValueOf (parameter, parameters))
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}

void applyParameterValues (const juce::ValueTree& state, juce::AudioProcessorValueTreeState& parameters)
{
    for (const auto& child : state)
        if (auto* parameter = parameterNamedBy (child, parameters))
            setIfDifferent (*parameter, (float) child.getProperty (valueKey, defaultValueOf (*parameter)), parameters);

    const auto named = namedParameters (state, parameters);

    forEachParameter (parameters, [&] (juce::RangedAudioParameter& parameter)
    {
        if (! named.contains (parameter.paramID))
            setIfDifferent (parameter, defaultValueOf (parameter), parameters);
    });
}

void takeCurrentParameterValues (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : state)
    {
        auto* parameter = parameterNamedBy (child, parameters);

        if (parameter == nullptr)
            continue;

        const auto current = currentValueOf (*parameter, parameters);
        const auto* value = child.getPropertyPointer (valueKey);

        if (value != nullptr ? (float) *value != current : current != defaultValueOf (*parameter))
            child.setProperty (valueKey, current, nullptr);
    }

    const auto named = namedParameters (state, parameters);

    forEachParameter (parameters, [&] (juce::RangedAudioParameter& parameter)
    {
        const auto current = currentValueOf (parameter, parameters);

        if (named.contains (parameter.paramID) || current == defaultValueOf (parameter))
            return;

        juce::ValueTree node (parameterType);
        node.setProperty (idKey, parameter.paramID, nullptr);
        node.setProperty (valueKey, current, nullptr);
        state.appendChild (node, nullptr);
    });
}

} // namespace velmora
