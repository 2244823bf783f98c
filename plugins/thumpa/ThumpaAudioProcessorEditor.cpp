/*
 * Assembles the booster's window on top of DynamicsEditor. The constructor hands the base a fixed
 * look, then makes the meter, installs it in the centre and adds two knobs tied to parameters by
 * id, setting the size last.
 */
#include "ThumpaAudioProcessorEditor.h"

const velmora::DynamicsEditorLook& ThumpaAudioProcessorEditor::thumpaLook()
{
    // Built on the first call and shared by later windows, so the returned reference outlives each
    // editor.
    static const velmora::DynamicsEditorLook look {
        360, juce::Colour (0xffbcc6cc), 50, 1.0f, 0.15f, 0.95f, "Boost",
        { { "+6", 67 }, { "+3", 140 }, { "0db", 214 } },
        48, true };

    return look;
}

ThumpaAudioProcessorEditor::ThumpaAudioProcessorEditor (ThumpaAudioProcessor& processorToEdit,
                                                        juce::AudioProcessorValueTreeState& state)
    : DynamicsEditor (processorToEdit, state, thumpaLook()),
      audioProcessor (processorToEdit)
{
    // Made in the body because the base is constructed before this class's members exist.
    boostMeter = std::make_unique<velmora::TransientBoostMeter> (audioProcessor);
    setCentreMeter (*boostMeter);

    // The two knobs meet on the centre line.
    addKnob (thresholdKnob, thresholdKnobAttachment, ThumpaAudioProcessor::thresholdId, -60);
    addKnob (lowPassKnob, lowPassKnobAttachment, ThumpaAudioProcessor::lowPassId, 0);

    setEditorSize (editorWidth, editorHeight);
}

ThumpaAudioProcessorEditor::~ThumpaAudioProcessorEditor() = default;
