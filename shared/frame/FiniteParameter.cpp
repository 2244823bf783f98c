#include "FiniteParameter.h"

#include <cmath>

namespace velmora::parameters
{

namespace
{
    /** JUCE's number text for a float parameter without text functions: as
        many decimal places as the interval needs, seven without one.
    */
    int decimalPlacesFor (float interval)
    {
        int places = 7;

        if (interval != 0.0f)
        {
            if (juce::approximatelyEqual (std::abs (interval - std::floor (interval)), 0.0f))
                return 0;

            auto v = std::abs (juce::roundToInt (interval * std::pow (10, places)));

            while ((v % 10) == 0 && places > 0)
            {
                --places;
                v /= 10;
            }
        }

        return places;
    }
}

FiniteParameter::FiniteParameter (const juce::ParameterID& parameterId, const juce::String& parameterName,
                                  juce::NormalisableRange<float> valueRange, float defaultValue,
                                  const juce::AudioProcessorValueTreeStateParameterAttributes& attributes)
    : juce::RangedAudioParameter (parameterId, parameterName,
                                  attributes.getAudioParameterFloatAttributes().getAudioProcessorParameterWithIDAttributes()),
      range (std::move (valueRange)),
      value (defaultValue),
      unsnappedDefault (range.convertTo0to1 (defaultValue)),
      discrete (attributes.getDiscrete()),
      boolean (attributes.getBoolean()),
      stringFromValue (attributes.getAudioParameterFloatAttributes().getStringFromValueFunction()),
      valueFromString (attributes.getAudioParameterFloatAttributes().getValueFromStringFunction())
{
    if (stringFromValue == nullptr)
    {
        stringFromValue = [places = decimalPlacesFor (range.interval)] (float v, int length)
        {
            const juce::String text (v, places);
            return length > 0 ? text.substring (0, length) : text;
        };
    }

    if (valueFromString == nullptr)
        valueFromString = [] (const juce::String& text) { return text.getFloatValue(); };
}

FiniteParameter::~FiniteParameter() = default;

//==============================================================================
float FiniteParameter::getValue() const
{
    return convertTo0to1 (value.load());
}

void FiniteParameter::setValue (float newValue)
{
    // A NaN would pass JUCE's limits and reach the audio code; an infinity
    // would jump to an end of the range. Either keeps what the host had set.
    if (std::isfinite (newValue))
        value.store (convertFrom0to1 (newValue));
}

float FiniteParameter::getDefaultValue() const
{
    // As JUCE's value-tree state answers: the default itself, not its
    // nearest step, so that a default off the grid stays the default.
    return unsnappedDefault;
}

bool FiniteParameter::isDiscrete() const
{
    return discrete;
}

bool FiniteParameter::isBoolean() const
{
    return boolean;
}

juce::String FiniteParameter::getText (float normalisedValue, int maximumLength) const
{
    return stringFromValue (convertFrom0to1 (normalisedValue), maximumLength);
}

float FiniteParameter::getValueForText (const juce::String& text) const
{
    return convertTo0to1 (valueFromString (text));
}

} // namespace velmora::parameters
