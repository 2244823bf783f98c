#pragma once

#include "BandwickAudioProcessor.h"

#include "filters/FilterEditor.h"

/** The filter pair's window: the trim on the left, then the high-pass and
    the low-pass columns, each a switch over a Q knob over a frequency knob.
*/
class BandwickAudioProcessorEditor final : public velmora::FilterEditor
{
public:
    BandwickAudioProcessorEditor (BandwickAudioProcessor&, juce::AudioProcessorValueTreeState&);
    ~BandwickAudioProcessorEditor() override;

    static const velmora::FilterEditorLook& bandwickLook();

    void resized() override;

    BandwickAudioProcessor& audioProcessor;

    velmora::RotarySlider highPassFrequencyKnob { "HiPass kHz", "Sets the high pass frequency.\nDefault is 100hz (0.100)." };
    std::unique_ptr<SliderAttachment> highPassFrequencyKnobAttachment;
    velmora::RotarySlider lowPassFrequencyKnob { "LoPass Kkz", "Sets the low pass frequency.\nDefault is 20,000hz (20.0)." };
    std::unique_ptr<SliderAttachment> lowPassFrequencyKnobAttachment;
    velmora::RotarySlider highPassQKnob { "HiPass Q", "Sets the Q of the high pass filter.\nDefault is 1.0." };
    std::unique_ptr<SliderAttachment> highPassQKnobAttachment;
    velmora::RotarySlider lowPassQKnob { "LoPass Q", "Sets the Q of the low pass filter.\nDefault is 1.0." };
    std::unique_ptr<SliderAttachment> lowPassQKnobAttachment;
    velmora::ToggleTextButton lowPassButton { "Enabled", "Disabled", "Enables of disables the low pass filter.\nDefault is disabled." };
    std::unique_ptr<ButtonAttachment> lowPassButtonAttachment;
    velmora::ToggleTextButton highPassButton { "Enabled", "Disabled", "Enables or disables the high pass filter.\nDefault is enabled." };
    std::unique_ptr<ButtonAttachment> highPassButtonAttachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BandwickAudioProcessorEditor)
};
