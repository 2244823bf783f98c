#include "PekkoAudioProcessorEditor.h"

const velmora::FilterEditorLook& PekkoAudioProcessorEditor::pekkoLook()
{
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
    using P = PekkoAudioProcessor;

    addSlider (lowLevelFader, lowLevelFaderAttachment, P::peakLowId);
    addSlider (highLevelFader, highLevelFaderAttachment, P::peakHighId);
    addSlider (lowFrequencyKnob, lowFrequencyKnobAttachment, P::peakHzLowId);
    addSlider (highFrequencyKnob, highFrequencyKnobAttachment, P::peakHzHighId);
    addSlider (lowQKnob, lowQKnobAttachment, P::peakQLowId);
    addSlider (highQKnob, highQKnobAttachment, P::peakQHighId);
    addSwitch (lowModeButton, lowModeButtonAttachment, P::mixSweepLowId);
    addSwitch (highModeButton, highModeButtonAttachment, P::mixSweepHighId);

    setEditorSize (editorWidth, editorHeight);
}

PekkoAudioProcessorEditor::~PekkoAudioProcessorEditor() = default;

void PekkoAudioProcessorEditor::resized()
{
    FilterEditor::resized();

    const auto cy = centreY();
    lowLevelFader.setBounds (faderSize.withPosition (192, 50));
    highLevelFader.setBounds (faderSize.withPosition (362, 50));
    lowFrequencyKnob.setBounds (knobSize.withPosition (110, cy - 60));
    highFrequencyKnob.setBounds (knobSize.withPosition (280, cy - 60));
    lowQKnob.setBounds (knobSize.withPosition (110, cy + 30));
    highQKnob.setBounds (knobSize.withPosition (280, cy + 30));
    lowModeButton.setBounds (buttonSize.withPosition (107, 45));
    highModeButton.setBounds (buttonSize.withPosition (277, 45));
}
