/*
 * Leaves the whole set-up of the knob to the helper dbRotarySlider also calls.
 */
#include "RotarySlider.h"
#include "KnobSetUp.h"

namespace velmora
{

RotarySlider::RotarySlider (const juce::String& name, const juce::String& tooltip)
{
    setUpTitledKnob (*this, titleLabel, name, tooltip, 48);
}

RotarySlider::~RotarySlider() = default;

} // namespace velmora
