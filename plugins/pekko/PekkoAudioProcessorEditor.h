/*
 * Binds each control of the two bands to its parameter while the editor is being constructed. The
 * base class is complete by then, so the member initialisers can call its addFader, addKnob and
 * addSwitch, and resized() later positions the controls through the references they return.
 */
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

    // A reference only: the processor has to outlive the editor.
    PekkoAudioProcessor& audioProcessor;

    // Made and bound in this order.
    velmora::dbLinearSlider& lowLevelFader = addFader (levelTooltip, PekkoAudioProcessor::peakLowId);
    velmora::dbLinearSlider& highLevelFader = addFader (levelTooltip, PekkoAudioProcessor::peakHighId);
    // The knob works in kilohertz, which designSection multiplies by 1000: 0.5 becomes 500 Hz.
    velmora::RotarySlider& lowFrequencyKnob = addKnob ("Peak kHz", "Sets the peak frequency in kilohertz.\nDefault is 500hz (0.500).",
                                                       PekkoAudioProcessor::peakHzLowId);
    velmora::RotarySlider& highFrequencyKnob = addKnob ("Peak kHz", "Sets the peak frequency in kilohertz.\nDefault is 1000hz (1.0).",
                                                        PekkoAudioProcessor::peakHzHighId);
    velmora::RotarySlider& lowQKnob = addKnob ("Peak Q", qTooltip, PekkoAudioProcessor::peakQLowId);
    velmora::RotarySlider& highQKnob = addKnob ("Peak Q", qTooltip, PekkoAudioProcessor::peakQHighId);
    // The processor takes a switch value of 0.5 or more as Mix and anything lower as Sweep.
    velmora::ToggleTextButton& lowModeButton = addSwitch ("Mix", "Sweep", modeTooltip, PekkoAudioProcessor::mixSweepLowId);
    velmora::ToggleTextButton& highModeButton = addSwitch ("Mix", "Sweep", modeTooltip, PekkoAudioProcessor::mixSweepHighId);

private:
    // The texts repeat the ranges and defaults in createParameterLayout() and must be changed
    // along with them.
    static constexpr const char* levelTooltip = "Adjusts peak or dip level from -12dB to +0dB.";
    static constexpr const char* qTooltip = "Sets the Q of the peak filter.\nDefault is 0.707.";
    static constexpr const char* modeTooltip = "Enables Mix or Sweep modes of the peak filter.\nDefault is Mix mode.";

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PekkoAudioProcessorEditor)
};
