/*
 * Puts one threshold knob and a gain-reduction meter, typed on this processor, on top of the
 * shared dynamics editor.
 */
#pragma once

#include "CeilorAudioProcessor.h"

#include "controls/dbRotarySlider.h"
#include "dynamics/editor/DynamicsEditor.h"
#include "dynamics/editor/GainReductionMeter.h"

/** The limiter's window: the threshold alone under the gain-reduction meter,
    on a narrower, darker window.
*/
class CeilorAudioProcessorEditor final : public velmora::DynamicsEditor
{
public:
    CeilorAudioProcessorEditor (CeilorAudioProcessor&, juce::AudioProcessorValueTreeState&);
    ~CeilorAudioProcessorEditor() override;

    static const velmora::DynamicsEditorLook& ceilorLook();

    CeilorAudioProcessor& audioProcessor;

    velmora::dbRotarySlider thresholdKnob { "Threshold", "Sets the threshold for compression." };
    /* Declared after the knob so that it is destroyed first: a slider attachment detaches itself
       from its slider in its destructor and needs it alive. */
    std::unique_ptr<SliderAttachment> thresholdKnobAttachment;

    std::unique_ptr<velmora::GainReductionMeter<CeilorAudioProcessor>> gainReductionMeter;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CeilorAudioProcessorEditor)
};
