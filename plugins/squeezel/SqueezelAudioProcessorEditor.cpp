/*
 * Builds the compressor's window on the shared dynamics editor, with a centre meter that can show
 * gains above 1.0. The constructor passes the look to the base, then adds the meter and the knobs
 * bound to their parameters.
 */
#include "SqueezelAudioProcessorEditor.h"

const velmora::DynamicsEditorLook& SqueezelAudioProcessorEditor::squeezelLook()
{
    // One copy, made on the first call and shared by all editors.
    static const velmora::DynamicsEditorLook look {
        380, juce::Colour (0xff004477), 65, 0.95f, 0.1f, 0.8f, "Gain",
        { { "+3", 82 }, { "0db", 109 }, { "-3", 136 }, { "-6", 163 }, { "-9", 189 } },
        50, false };

    return look;
}

SqueezelAudioProcessorEditor::SqueezelAudioProcessorEditor (SqueezelAudioProcessor& processorToEdit,
                                                            juce::AudioProcessorValueTreeState& state)
    : DynamicsEditor (processorToEdit, state, squeezelLook()),
      audioProcessor (processorToEdit)
{
    // The meter takes the peak atomic separately; publishGain() writes it.
    gainChangeMeter = std::make_unique<velmora::GainChangeMeter> (audioProcessor, audioProcessor.meterPeakGain);
    setCentreMeter (*gainChangeMeter);

    // The last argument sets the place in the row, hence ratio at -30 comes before articulate at
    // 30.
    addKnob (thresholdKnob, thresholdKnobAttachment, SqueezelAudioProcessor::thresholdId, -90);
    addKnob (articulateKnob, articulateKnobAttachment, SqueezelAudioProcessor::articulateId, 30);
    addKnob (ratioKnob, ratioKnobAttachment, SqueezelAudioProcessor::ratioId, -30);

    setEditorSize (editorWidth, editorHeight);
}

SqueezelAudioProcessorEditor::~SqueezelAudioProcessorEditor() = default;
