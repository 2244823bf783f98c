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

    // Made and bound in this order: the knobs, then the high-pass switch
    // before the low-pass one.
    velmora::RotarySlider& highPassFrequencyKnob = addKnob ("HiPass kHz", "Sets the high pass frequency.\nDefault is 100hz (0.100).",
                                                            BandwickAudioProcessor::highPassHzId);
    velmora::RotarySlider& lowPassFrequencyKnob = addKnob ("LoPass Kkz", "Sets the low pass frequency.\nDefault is 20,000hz (20.0).",
                                                           BandwickAudioProcessor::lowPassHzId);
    velmora::RotarySlider& highPassQKnob = addKnob ("HiPass Q", "Sets the Q of the high pass filter.\nDefault is 1.0.",
                                                    BandwickAudioProcessor::highPassQId);
    velmora::RotarySlider& lowPassQKnob = addKnob ("LoPass Q", "Sets the Q of the low pass filter.\nDefault is 1.0.",
                                                   BandwickAudioProcessor::lowPassQId);
    velmora::ToggleTextButton& highPassButton = addSwitch ("Enabled", "Disabled",
                                                           "Enables or disables the high pass filter.\nDefault is enabled.",
                                                           BandwickAudioProcessor::enableHighId);
    velmora::ToggleTextButton& lowPassButton = addSwitch ("Enabled", "Disabled",
                                                          "Enables of disables the low pass filter.\nDefault is disabled.",
                                                          BandwickAudioProcessor::enableLowId);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BandwickAudioProcessorEditor)
};
