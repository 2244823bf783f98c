/*
 * Joins the shared knob set-up to a decibel value box, while the slider's own value remains a
 * linear gain.
 */
#include "dbRotarySlider.h"
#include "DecibelText.h"
#include "KnobSetUp.h"

namespace velmora
{

dbRotarySlider::dbRotarySlider (const juce::String& name, const juce::String& tooltip)
{
    setUpTitledKnob (*this, titleLabel, name, tooltip, 54);
}

dbRotarySlider::~dbRotarySlider() = default;

double dbRotarySlider::getValueFromText (const juce::String& text)
{
    return decibelText::toGain (text);
}

juce::String dbRotarySlider::getTextFromValue (double value)
{
    // Two decimals, one more than dbLinearSlider shows.
    return decibelText::fromGain (value, 2);
}

} // namespace velmora
