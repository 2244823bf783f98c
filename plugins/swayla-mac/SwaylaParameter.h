#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace swaylamac
{

/** One of the edition's two parameters, which hosts list and automate by
    index. Its value is the normalised value the processor keeps (a double,
    shared between threads), its text that number in JUCE's default number
    text, and its default whatever it holds at the time: what the index-based
    parameter calls of the edition answered.

    It carries no parameter ID, so JUCE gives hosts the same IDs as for
    index-based parameters (the index in VST2, and in VST3 the hash of the
    index's text).
*/
class SwaylaParameter final : public juce::AudioProcessorParameter
{
public:
    SwaylaParameter (const juce::String& parameterName, std::atomic<double>& valueToUse);
    ~SwaylaParameter() override;

    /** What a value from a host or a saved state becomes: limited to 0..1,
        and a value that is not finite (NaN, an infinity) leaves the current
        value as it is.
    */
    static double limitedValue (double candidate, double current) noexcept;

    /** Stores a value from a host or a saved state, limited as above. */
    static void store (std::atomic<double>& value, double candidate) noexcept;

    //==============================================================================
    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override;
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;
    juce::String getCurrentValueAsText() const override;

private:
    const juce::String name;
    std::atomic<double>& value;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwaylaParameter)
};

} // namespace swaylamac
