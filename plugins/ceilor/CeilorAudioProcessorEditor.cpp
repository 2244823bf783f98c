/*
 * Builds the limiter's window on the shared dynamics editor: the look goes to the base, then the
 * constructor body adds the reduction meter and the threshold knob and sets the size last, when
 * the children to be laid out exist.
 */
#include "CeilorAudioProcessorEditor.h"

const velmora::DynamicsEditorLook& CeilorAudioProcessorEditor::ceilorLook()
{
    // The layout names keep the channel counts the window was opened with.
    static const velmora::DynamicsEditorLook look {
        360, juce::Colour (0xff42647f), 46, 1.0f, 0.1f, 0.8f, "Reduction",
        velmora::DynamicsEditorLook::reductionScale(), 48, true };

    return look;
}

CeilorAudioProcessorEditor::CeilorAudioProcessorEditor (CeilorAudioProcessor& processorToEdit,
                                                        juce::AudioProcessorValueTreeState& state)
    : DynamicsEditor (processorToEdit, state, ceilorLook()),
      audioProcessor (processorToEdit)
{
    // The member keeps ownership and the base is handed a reference, so the meter has to exist
    // before the next call.
    gainReductionMeter = std::make_unique<velmora::GainReductionMeter<CeilorAudioProcessor>> (audioProcessor, -15.0, 1.25);
    setCentreMeter (*gainReductionMeter);

    addKnob (thresholdKnob, thresholdKnobAttachment, CeilorAudioProcessor::thresholdId, -30);

    setEditorSize (editorWidth, editorHeight);
}

CeilorAudioProcessorEditor::~CeilorAudioProcessorEditor() = default;
