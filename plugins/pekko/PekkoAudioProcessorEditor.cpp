/*
 * Supplies the fixed look of the equaliser's window and places its controls on it; the base class
 * lays out what it owns first, then resized() adds the two band columns.
 */
#include "PekkoAudioProcessorEditor.h"

const velmora::FilterEditorLook& PekkoAudioProcessorEditor::pekkoLook()
{
    // A function-local static, because the constructor passes it to the base class before any
    // member of this editor exists.
    static const velmora::FilterEditorLook look {
        440, 25, "Adjusts level from -12dB to +12dB.",
        { 10, 80 },
        { { 100, 160 }, { 270, 160 } },
        { { "Trim", 48 }, { "Pekko Low", 220 }, { "Pekko High", 390 } } };

    return look;
}

PekkoAudioProcessorEditor::PekkoAudioProcessorEditor (PekkoAudioProcessor& processorToEdit,
                                                      juce::AudioProcessorValueTreeState& state)
    : FilterEditor (processorToEdit, state, pekkoLook()),
      audioProcessor (processorToEdit)
{
    // Sized in the body, once the member initialisers have bound the controls that resized()
    // places.
    setEditorSize (editorWidth, editorHeight);
}

PekkoAudioProcessorEditor::~PekkoAudioProcessorEditor() = default;

void PekkoAudioProcessorEditor::resized()
{
    FilterEditor::resized();

    // The high band repeats the low band 170 pixels to the right (192 to 362, 110 to 280), as do
    // the panels and titles in pekkoLook(); move them together.
    lowLevelFader.setBounds (faderSize.withPosition (192, 50));
    highLevelFader.setBounds (faderSize.withPosition (362, 50));
    placeColumn (lowModeButton, lowFrequencyKnob, lowQKnob, 110);
    placeColumn (highModeButton, highFrequencyKnob, highQKnob, 280);
}
