#pragma once

#include "SqueezelAudioProcessor.h"

#include "controls/RotarySlider.h"
#include "controls/dbRotarySlider.h"
#include "dynamics/editor/DynamicsEditor.h"
#include "dynamics/editor/GainChangeMeter.h"

/** The compressor's window: threshold, ratio and articulation knobs under
    the gain change meter, which shows boosts as well as cuts.
*/
class SqueezelAudioProcessorEditor final : public velmora::DynamicsEditor
{
public:
    SqueezelAudioProcessorEditor (SqueezelAudioProcessor&, juce::AudioProcessorValueTreeState&);
    ~SqueezelAudioProcessorEditor() override;

    static const velmora::DynamicsEditorLook& squeezelLook();

    SqueezelAudioProcessor& audioProcessor;

    // Declared threshold, articulate, ratio; the row reads threshold, ratio, articulate.
    velmora::dbRotarySlider thresholdKnob { "Threshold", "Sets the threshold for compression." };
    std::unique_ptr<SliderAttachment> thresholdKnobAttachment;
    velmora::dbRotarySlider articulateKnob { "Articulate", "Sets the articulation level relative to the threshold." };
    std::unique_ptr<SliderAttachment> articulateKnobAttachment;
    velmora::RotarySlider ratioKnob { "Ratio", "Sets the compression ratio." };
    std::unique_ptr<SliderAttachment> ratioKnobAttachment;

    std::unique_ptr<velmora::GainChangeMeter> gainChangeMeter;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SqueezelAudioProcessorEditor)
};
