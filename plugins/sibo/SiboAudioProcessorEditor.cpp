/*
 * Builds the de-esser's window on the shared dynamics editor. The constructor passes the fixed
 * look to the base, then adds the meter and the knobs, each knob tied to its parameter by id.
 */
#include "SiboAudioProcessorEditor.h"

const velmora::DynamicsEditorLook& SiboAudioProcessorEditor::siboLook()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every editor.
    static const velmora::DynamicsEditorLook look {
        380, juce::Colour (0xffcecbb9), 42, 0.9f, 0.25f, 0.95f, "Reduction",
        velmora::DynamicsEditorLook::reductionScale(), 50, false };

    return look;
}

SiboAudioProcessorEditor::SiboAudioProcessorEditor (SiboAudioProcessor& processorToEdit,
                                                    juce::AudioProcessorValueTreeState& state)
    : DynamicsEditor (processorToEdit, state, siboLook()),
      audioProcessor (processorToEdit)
{
    gainReductionMeter = std::make_unique<velmora::GainReductionMeter<SiboAudioProcessor>> (audioProcessor, -15.0, 1.25);
    setCentreMeter (*gainReductionMeter);

    // The last argument, not the call order, places a knob in the row: high-pass, threshold,
    // depth.
    addKnob (thresholdKnob, thresholdKnobAttachment, SiboAudioProcessor::thresholdId, -30);
    addKnob (highPassKnob, highPassKnobAttachment, SiboAudioProcessor::highPassId, -90);
    addKnob (depthKnob, depthKnobAttachment, SiboAudioProcessor::depthId, 30);

    setEditorSize (editorWidth, editorHeight);
}

SiboAudioProcessorEditor::~SiboAudioProcessorEditor() = default;
