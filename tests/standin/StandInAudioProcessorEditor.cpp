#include "StandInAudioProcessorEditor.h"

StandInAudioProcessorEditor::StandInAudioProcessorEditor (StandInAudioProcessor& processorToEdit,
                                                          juce::AudioProcessorValueTreeState& state)
    : EditorFrame (processorToEdit, { 200, 300, juce::Colour (0xff304050), 40 }),
      gainAttachment (state, StandInAudioProcessor::gainId, gainFader)
{
    // An opaque component must cover its whole area, which fillAll does at the start of paint.
    setOpaque (true);
    addAndMakeVisible (gainFader);
    setEditorSize (editorWidth, editorHeight);
}

StandInAudioProcessorEditor::~StandInAudioProcessorEditor() = default;

void StandInAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    paintTitleStrip (g);
    paintTrackStrip (g);
}

void StandInAudioProcessorEditor::resized()
{
    layOutAreas();
    // Half the width of 56 is 28, which centres the fader on centreX().
    gainFader.setBounds (centreX() - 28, 50, 56, 200);
}
