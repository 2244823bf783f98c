/*
 * Assembles the expander's window on top of DynamicsEditor: a fixed look goes to the base, then
 * the meter is created and centred, one knob is tied to the threshold parameter, and the size is
 * set last.
 */
#include "ZingoAudioProcessorEditor.h"

const velmora::DynamicsEditorLook& ZingoAudioProcessorEditor::zingoLook()
{
    static const velmora::DynamicsEditorLook look {
        360, juce::Colour (0xff283848), 42, 0.8f, 0.2f, 0.8f, "Transient",
        { { "+6", 68 }, { "+3", 140 }, { "0db", 213 } },
        48, true,
        0.3f, 0.2f, 0.4f };

    return look;
}

ZingoAudioProcessorEditor::ZingoAudioProcessorEditor (ZingoAudioProcessor& processorToEdit,
                                                      juce::AudioProcessorValueTreeState& state)
    : DynamicsEditor (processorToEdit, state, zingoLook()),
      audioProcessor (processorToEdit)
{
    // The second argument replaces the meter's default rules with the expansion thresholds. The
    // window keeps ownership and gives the base a reference.
    boostMeter = std::make_unique<velmora::TransientBoostMeter> (audioProcessor,
                                                                 velmora::transientBoostRules::expansionThresholds());
    setCentreMeter (*boostMeter);

    // Half of the 60 between the booster's two knob offsets, which centres this single knob.
    addKnob (thresholdKnob, thresholdKnobAttachment, ZingoAudioProcessor::thresholdId, -30);

    setEditorSize (editorWidth, editorHeight);
}

ZingoAudioProcessorEditor::~ZingoAudioProcessorEditor() = default;
