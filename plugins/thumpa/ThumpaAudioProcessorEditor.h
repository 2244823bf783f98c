/*
 * Declares a window that owns its knobs, their parameter attachments and its meter, while the
 * processor is only referenced and has to outlive it.
 */
#pragma once

#include "ThumpaAudioProcessor.h"

#include "controls/RotarySlider.h"
#include "controls/dbRotarySlider.h"
#include "dynamics/editor/DynamicsEditor.h"
#include "dynamics/editor/TransientBoostMeter.h"

/** The booster's window: threshold and low-pass knobs side by side under the
    transient boost meter.
*/
class ThumpaAudioProcessorEditor final : public velmora::DynamicsEditor
{
public:
    ThumpaAudioProcessorEditor (ThumpaAudioProcessor&, juce::AudioProcessorValueTreeState&);
    ~ThumpaAudioProcessorEditor() override;

    /* Static, since the constructor passes the result to the base before this object's own members
       are built. */
    static const velmora::DynamicsEditorLook& thumpaLook();

    ThumpaAudioProcessor& audioProcessor;

    velmora::dbRotarySlider thresholdKnob { "Threshold", "Sets the threshold for boost." };
    /* Declared after its knob so that it is destroyed first: the attachment detaches from the
       slider in its destructor and needs it alive. */
    std::unique_ptr<SliderAttachment> thresholdKnobAttachment;
    velmora::RotarySlider lowPassKnob { "LoPass kHz", "Sets the low pass frequency. Default is 20Khz (20.0)." };
    std::unique_ptr<SliderAttachment> lowPassKnobAttachment;

    std::unique_ptr<velmora::TransientBoostMeter> boostMeter;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThumpaAudioProcessorEditor)
};
