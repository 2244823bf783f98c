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
    using P = BandwickAudioProcessor;

    addSlider (highPassFrequencyKnob, highPassFrequencyKnobAttachment, P::highPassHzId);
    addSlider (lowPassFrequencyKnob, lowPassFrequencyKnobAttachment, P::lowPassHzId);
    addSlider (highPassQKnob, highPassQKnobAttachment, P::highPassQId);
    addSlider (lowPassQKnob, lowPassQKnobAttachment, P::lowPassQId);
    addSwitch (highPassButton, highPassButtonAttachment, P::enableHighId);
    addSwitch (lowPassButton, lowPassButtonAttachment, P::enableLowId);

    setEditorSize (editorWidth, editorHeight);
}

BandwickAudioProcessorEditor::~BandwickAudioProcessorEditor() = default;

void BandwickAudioProcessorEditor::resized()
{
    FilterEditor::resized();

    const auto cx = centreX(), cy = centreY();
    highPassQKnob.setBounds (knobSize.withPosition (cx - 30, cy - 60));
    lowPassQKnob.setBounds (knobSize.withPosition (cx + 60, cy - 60));
    highPassFrequencyKnob.setBounds (knobSize.withPosition (cx - 30, cy + 30));
    lowPassFrequencyKnob.setBounds (knobSize.withPosition (cx + 60, cy + 30));
    highPassButton.setBounds (buttonSize.withPosition (cx - 33, 45));
    lowPassButton.setBounds (buttonSize.withPosition (cx + 57, 45));
}
