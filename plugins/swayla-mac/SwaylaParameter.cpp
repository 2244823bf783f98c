#include "SwaylaParameter.h"

namespace swaylamac
{

SwaylaParameter::SwaylaParameter (const juce::String& parameterName, std::atomic<double>& valueToUse)
    : name (parameterName), value (valueToUse)
{
}

SwaylaParameter::~SwaylaParameter() = default;

double SwaylaParameter::limitedValue (double candidate, double current) noexcept
{
    // Unlimited, 7.0 or a NaN would read outside the delay line and give the
    // low-pass a negative cut-off. A value that is no number at all (a NaN,
    // an infinity) says nothing about where the host wants it: it keeps the
    // current one.
    if (! std::isfinite (candidate))
        return current;

    return juce::jlimit (0.0, 1.0, candidate);
}

void SwaylaParameter::store (std::atomic<double>& valueToSet, double candidate) noexcept
{
    valueToSet.store (limitedValue (candidate, valueToSet.load()));
}

//==============================================================================
float SwaylaParameter::getValue() const
{
    return (float) value.load();
}

void SwaylaParameter::setValue (float newValue)
{
    store (value, (double) newValue);
}

float SwaylaParameter::getDefaultValue() const
{
    return getValue();
}

juce::String SwaylaParameter::getName (int maximumStringLength) const
{
    return name.substring (0, maximumStringLength);
}

juce::String SwaylaParameter::getLabel() const
{
    return {};
}

juce::String SwaylaParameter::getCurrentValueAsText() const
{
    return juce::String (value.load());
}

juce::String SwaylaParameter::getText (float normalisedValue, int maximumStringLength) const
{
    // The current value keeps its full double text, as a host asking for the
    // text of what the parameter holds always got it.
    const auto text = normalisedValue == getValue() ? getCurrentValueAsText()
                                                    : juce::String ((double) normalisedValue);
    return text.substring (0, maximumStringLength);
}

float SwaylaParameter::getValueForText (const juce::String& text) const
{
    return (float) limitedValue (text.getDoubleValue(), value.load());
}

} // namespace swaylamac
