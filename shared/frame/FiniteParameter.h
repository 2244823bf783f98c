#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora::parameters
{

/** The parameter every framed product declares: a float parameter of the
    value-tree state that answers the host as JUCE's own parameter of that
    state does (range, unsnapped default, text, steps, category), except that
    a normalised value that is not a finite number keeps the value it holds.

    Hosts do send NaN and infinities (VST2 setParameter, VST3
    setParamNormalized and the process call's parameter queue); JUCE's client
    passes them on and JUCE's own parameter would store a NaN, which the
    audio code then reads. This is the one place every host value passes.

    JUCE's clients set a parameter through setValueNotifyingHost, whose
    notification is what the value-tree state follows (its raw values, its
    tree, its listeners); a plain setValue changes the value alone.
*/
class FiniteParameter final : public juce::RangedAudioParameter
{
public:
    FiniteParameter (const juce::ParameterID& parameterId, const juce::String& parameterName,
                     juce::NormalisableRange<float> valueRange, float defaultValue,
                     const juce::AudioProcessorValueTreeStateParameterAttributes& attributes = {});

    ~FiniteParameter() override;

    /** The value in its own range. */
    float get() const noexcept                                      { return value.load(); }

    //==============================================================================
    const juce::NormalisableRange<float>& getNormalisableRange() const override  { return range; }

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override;
    juce::String getText (float normalisedValue, int maximumLength) const override;
    float getValueForText (const juce::String& text) const override;

private:
    const juce::NormalisableRange<float> range;
    std::atomic<float> value;
    const float unsnappedDefault;
    const bool discrete, boolean;
    std::function<juce::String (float, int)> stringFromValue;
    std::function<float (const juce::String&)> valueFromString;

    static_assert (std::atomic<float>::is_always_lock_free, "hosts set the value from the audio thread");

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FiniteParameter)
};

} // namespace velmora::parameters
