/*
 * Moves parameter values between a tree and the parameters, matching children by their "id"
 * property. Values are kept in each parameter's own range, so normalised ones are converted on the
 * way. valuesGivenBy only reads the tree; the other two change the caller's tree in place, without
 * undo.
 */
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
    // The conversion also snaps, so a default off the grid survives only where the range snaps
    // back to it, as makeRangeKeepingDefault's does.
    return parameter.convertFrom0to1 (parameter.getDefaultValue());
}

float currentValueOf (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}

/** Every parameter of the value-tree state, in the processor's order. */
template <typename Function>
static void forEachParameter (const juce::AudioProcessorValueTreeState& parameters, Function&& function)
{
    // Comparing pointers leaves out a parameter the processor holds outside the value-tree state,
    // even if its ID matches one inside.
    for (auto* parameter : parameters.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (parameters.getParameter (ranged->paramID) == ranged)
                function (*ranged);
}

std::vector<std::pair<juce::RangedAudioParameter*, float>>
    valuesGivenBy (const juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters)
{
    std::vector<std::pair<juce::RangedAudioParameter*, float>> values;

    forEachParameter (parameters, [&values] (juce::RangedAudioParameter& parameter)
    {
        values.emplace_back (&parameter, defaultValueOf (parameter));
    });

    // No early exit, so the last child naming a parameter decides. A first child with 0.3 and a
    // second without a value give the default. Numbers are taken as written, neither limited nor
    // snapped.
    for (const auto& child : state)
        if (auto* parameter = parameterNamedBy (child, parameters))
            for (auto& [named, value] : values)
                if (named == parameter)
                    value = (float) child.getProperty (valueKey, defaultValueOf (*parameter));

    return values;
}

void addMissingParameterNodes (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters)
{
    juce::StringArray missing;

    forEachParameter (parameters, [&] (juce::RangedAudioParameter& parameter)
    {
        missing.add (parameter.paramID);
    });

    for (const auto& child : state)
        if (auto* parameter = parameterNamedBy (child, parameters))
            missing.removeString (parameter->paramID);

    // False means case-sensitive: "Zoom" sorts before "attack".
    missing.sort (false);

    for (const auto& id : missing)
    {
        juce::ValueTree node (parameterType);
        node.setProperty (idKey, id, nullptr);
        // Every ID here came from forEachParameter, which had looked it up successfully, so the
        // pointer is not null.
        node.setProperty (valueKey, defaultValueOf (*parameters.getParameter (id)), nullptr);
        state.appendChild (node, nullptr);
    }
}

void takeCurrentParameterValues (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters)
{
    // A ValueTree copy refers to the same node, so setting a property on child changes state.
    for (auto child : state)
    {
        auto* parameter = parameterNamedBy (child, parameters);

        if (parameter == nullptr)
            continue;

        const auto current = currentValueOf (*parameter);
        // The pointer tells a missing value from a stored 0, which would otherwise look equal to a
        // parameter at 0.
        const auto* value = child.getPropertyPointer (valueKey);

        if (value == nullptr || (float) *value != current)
            child.setProperty (valueKey, current, nullptr);
    }
}

} // namespace velmora
