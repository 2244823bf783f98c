#include "EchorTextConversions.h"

namespace echorText
{

// The number text of a float: the shortest general form with at most six
// significant digits, as juce::String writes a float without decimal places.
static juce::String numberText (float value)
{
    return juce::String (value);
}

static float leadingNumber (const juce::String& text)
{
    return (float) text.getDoubleValue();
}

velmora::parameters::TextConversion wetDry()
{
    return { [] (float value, int) { return numberText ((value - 0.5f) * 200.0f); },
             [] (const juce::String& text) { return leadingNumber (text) * 0.005f + 0.5f; } };
}

velmora::parameters::TextConversion kilohertz()
{
    return { [] (float value, int) { return numberText (value) + "kHz"; },
             [] (const juce::String& text) { return leadingNumber (text.trimCharactersAtEnd ("kHz")); } };
}

velmora::parameters::TextConversion percent()
{
    return { [] (float value, int) { return numberText (value * 100.0f) + "%"; },
             [] (const juce::String& text) { return leadingNumber (text.trimCharactersAtEnd ("%")) * 0.01f; } };
}

} // namespace echorText
