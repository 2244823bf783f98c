#pragma once

#include "PekkoAudioProcessor.h"

#include "filters/FilterEditor.h"

/** The equaliser's window: the trim on the left, then a "Pekko Low" and a
    "Pekko High" panel, each with its level fader, frequency and Q knobs and
    Mix/Sweep switch.
*/
class PekkoAudioProcessorEditor final : public velmora::FilterEditor
{
public:
    PekkoAudioProcessorEditor (PekkoAudioProcessor&, juce::AudioProcessorValueTreeState&);
    ~PekkoAudioProcessorEditor() override;

    static const velmora::FilterEditorLook& pekkoLook();

    void resized() override;

    PekkoAudioProcessor& audioProcessor;

    velmora::dbLinearSlider lowLevelFader { "Adjusts peak or dip level from -12dB to +0dB." };
    std::unique_ptr<SliderAttachment> lowLevelFaderAttachment;
    velmora::dbLinearSlider highLevelFader { "Adjusts peak or dip level from -12dB to +0dB." };
    std::unique_ptr<SliderAttachment> highLevelFaderAttachment;
    velmora::RotarySlider lowFrequencyKnob { "Peak kHz", "Sets the peak frequency in kilohertz.\nDefault is 500hz (0.500)." };
    std::unique_ptr<SliderAttachment> lowFrequencyKnobAttachment;
    velmora::RotarySlider highFrequencyKnob { "Peak kHz", "Sets the peak frequency in kilohertz.\nDefault is 1000hz (1.0)." };
    std::unique_ptr<SliderAttachment> highFrequencyKnobAttachment;
    velmora::RotarySlider lowQKnob { "Peak Q", "Sets the Q of the peak filter.\nDefault is 0.707." };
    std::unique_ptr<SliderAttachment> lowQKnobAttachment;
    velmora::RotarySlider highQKnob { "Peak Q", "Sets the Q of the peak filter.\nDefault is 0.707." };
    std::unique_ptr<SliderAttachment> highQKnobAttachment;
    velmora::ToggleTextButton lowModeButton { "Mix", "Sweep", "Enables Mix or Sweep modes of the peak filter.\nDefault is Mix mode." };
    std::unique_ptr<ButtonAttachment> lowModeButtonAttachment;
    velmora::ToggleTextButton highModeButton { "Mix", "Sweep", "Enables Mix or Sweep modes of the peak filter.\nDefault is Mix mode." };
    std::unique_ptr<ButtonAttachment> highModeButtonAttachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PekkoAudioProcessorEditor)
};
