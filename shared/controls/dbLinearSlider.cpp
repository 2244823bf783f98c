/*
 * Keeps the slider's value a linear gain and converts to and from decibels only for the text of
 * its value box.
 */
#include "dbLinearSlider.h"
#include "DecibelText.h"

namespace velmora
{

dbLinearSlider::dbLinearSlider (const juce::String& tooltip)
{
    setSliderStyle (juce::Slider::LinearVertical);
    // The false leaves the box editable.
    setTextBoxStyle (juce::Slider::TextBoxAbove, false, 56, 20);
    setTooltip (tooltip);
}

double dbLinearSlider::getValueFromText (const juce::String& text)
{
    return decibelText::toGain (text);
}

juce::String dbLinearSlider::getTextFromValue (double value)
{
    return decibelText::fromGain (value, 1);
}

} // namespace velmora
