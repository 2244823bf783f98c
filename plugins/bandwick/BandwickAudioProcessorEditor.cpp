/*
 * Lays out the filter window by handing a fixed look to the base editor, then placing the
 * high-pass and low-pass controls as two columns. The knobs and switches are made by member
 * initialisers, after the base and before the constructor body, so they exist when the size is
 * set.
 */
#include "BandwickAudioProcessorEditor.h"

const velmora::FilterEditorLook& BandwickAudioProcessorEditor::bandwickLook()
{
    // The panels take their width from the window's.
    static const velmora::FilterEditorLook look {
        280, 60, "Adjusts level from -12db to +12db.",
        { 10, 0, 200 },
        { { 100, 0, 200 }, { 190, 0, 200 } },
        { { "Trim", 48 } } };

    return look;
}

BandwickAudioProcessorEditor::BandwickAudioProcessorEditor (BandwickAudioProcessor& processorToEdit,
                                                            juce::AudioProcessorValueTreeState& state)
    : FilterEditor (processorToEdit, state, bandwickLook()),
      audioProcessor (processorToEdit)
{
    setEditorSize (editorWidth, editorHeight);
}

BandwickAudioProcessorEditor::~BandwickAudioProcessorEditor() = default;

void BandwickAudioProcessorEditor::resized()
{
    // The base lays out first; the two columns then go 90 pixels apart around the centre.
    FilterEditor::resized();

    // The Q knobs above the frequency knobs.
    placeColumn (highPassButton, highPassQKnob, highPassFrequencyKnob, centreX() - 30);
    placeColumn (lowPassButton, lowPassQKnob, lowPassFrequencyKnob, centreX() + 60);
}
