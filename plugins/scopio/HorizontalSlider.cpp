/*
 * Converts between the slider's value and the text in its box, in decibels or as a plain number,
 * with the mode fixed at construction.
 */
#include "HorizontalSlider.h"

#include "controls/DecibelText.h"

HorizontalSlider::HorizontalSlider (bool shouldShowDecibels)
    : showDecibels (shouldShowDecibels)
{
    setSliderStyle (juce::Slider::LinearHorizontal);
    setTextBoxStyle (juce::Slider::TextBoxAbove, false, 100, 40);
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff333333));
    setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffffff00));
}

HorizontalSlider::~HorizontalSlider() = default;

double HorizontalSlider::getValueFromText (const juce::String& text)
{
    // In plain mode, text that does not start with a number gives 0.
    return showDecibels ? velmora::decibelText::toGain (text) : text.getDoubleValue();
}

juce::String HorizontalSlider::getTextFromValue (double value)
{
    return showDecibels ? velmora::decibelText::fromGain (value, 2) : juce::String (value);
}
