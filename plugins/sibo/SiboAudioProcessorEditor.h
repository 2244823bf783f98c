/*
 * Declares a window whose controls are members of the editor itself, each knob paired with an
 * attachment that links it to a parameter. Members are destroyed in reverse order, so the
 * declaration order is part of the design.
 */
#pragma once

#include "SiboAudioProcessor.h"

#include "controls/RotarySlider.h"
#include "controls/dbRotarySlider.h"
#include "dynamics/editor/DynamicsEditor.h"
#include "dynamics/editor/GainReductionMeter.h"

/** The de-esser's window: threshold, high-pass and depth knobs under the
    gain-reduction meter.
*/
class SiboAudioProcessorEditor final : public velmora::DynamicsEditor
{
public:
    SiboAudioProcessorEditor (SiboAudioProcessor&, juce::AudioProcessorValueTreeState&);
    ~SiboAudioProcessorEditor() override;

    static const velmora::DynamicsEditorLook& siboLook();

    /* Typed as the concrete processor, which the meter template needs. The processor must outlive
       the editor. */
    SiboAudioProcessor& audioProcessor;

    velmora::dbRotarySlider thresholdKnob { "Threshold", "Sets the threshold for de-essing." };
    /* Declared after its knob so that it is destroyed first and detaches from a slider that still
       exists; the other pairs follow the same rule. */
    std::unique_ptr<SliderAttachment> thresholdKnobAttachment;
    /* Shown in kHz; the processor multiplies by 1000, so 4.5 means 4500 Hz. */
    velmora::RotarySlider highPassKnob { "HiPass kHz", "Sets the high pass frequency. Default is 4.5Khz (4.5)." };
    std::unique_ptr<SliderAttachment> highPassKnobAttachment;
    velmora::RotarySlider depthKnob { "Depth", "Sets the depth of the cut for plosives. Default is 3.0" };
    std::unique_ptr<SliderAttachment> depthKnobAttachment;

    std::unique_ptr<velmora::GainReductionMeter<SiboAudioProcessor>> gainReductionMeter;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SiboAudioProcessorEditor)
};
