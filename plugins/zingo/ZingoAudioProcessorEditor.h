#pragma once

#include "ZingoAudioProcessor.h"

#include "controls/dbRotarySlider.h"
#include "dynamics/editor/DynamicsEditor.h"
#include "dynamics/editor/TransientBoostMeter.h"

/** The peak expander's window: one threshold knob under the transient boost
    meter, whose bar takes the expander's colour thresholds.
*/
class ZingoAudioProcessorEditor final : public velmora::DynamicsEditor
{
public:
    ZingoAudioProcessorEditor (ZingoAudioProcessor&, juce::AudioProcessorValueTreeState&);
    ~ZingoAudioProcessorEditor() override;

    static const velmora::DynamicsEditorLook& zingoLook();

    ZingoAudioProcessor& audioProcessor;

    velmora::dbRotarySlider thresholdKnob { "Threshold", "Sets the threshold for peak expansion." };
    std::unique_ptr<SliderAttachment> thresholdKnobAttachment;

    std::unique_ptr<velmora::TransientBoostMeter> boostMeter;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZingoAudioProcessorEditor)
};
