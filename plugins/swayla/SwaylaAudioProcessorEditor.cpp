/*
 * Builds the window from a pan slider, a volume fader and an information button, and ties the
 * first two to their parameters through attachments, so no listener code is needed here. The
 * captions are painted at fixed heights that fit the bounds set in resized, so the two methods
 * have to change together.
 */
#include "SwaylaAudioProcessorEditor.h"

SwaylaAudioProcessorEditor::SwaylaAudioProcessorEditor (SwaylaAudioProcessor& processorToEdit,
                                                        juce::AudioProcessorValueTreeState& state)
    : EditorFrame (processorToEdit, { 260, 380, juce::Colour (0xff405060), 55 }),
      audioProcessor (processorToEdit),
      valueTreeState (state)
{
    panSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    panSlider.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 56, 20);
    panSlider.setTooltip ("Sets pan position using the Haas Effect.");

    // An opaque component has to cover its whole area itself, which the fillAll at the start of
    // paint does.
    setOpaque (true);

    addAndMakeVisible (panSlider);
    panAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        valueTreeState, SwaylaAudioProcessor::panId, panSlider);

    addAndMakeVisible (volumeFader);
    volumeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        valueTreeState, SwaylaAudioProcessor::sliderId, volumeFader);

    informationButton = std::make_unique<velmora::InformationButton<SwaylaAudioProcessor>> (audioProcessor);
    addAndMakeVisible (*informationButton);

    // The size comes last because resized dereferences informationButton.
    setEditorSize (editorWidth, editorHeight);
}

// Members are destroyed in reverse order of declaration, so the attachments let go of their
// sliders while those still exist.
SwaylaAudioProcessorEditor::~SwaylaAudioProcessorEditor() = default;

//==============================================================================
void SwaylaAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    paintTitleStrip (g);

    g.setColour (panelColour());
    // At a width of 260 the panel is 200 pixels wide, matching the pan slider, which also starts
    // at x = 30.
    g.fillRoundedRectangle (30.0f, 40.0f, (float) (getWidth() - 60), (float) (getHeight() - 70), 5.0f);

    paintTrackStrip (g);

    const auto x = centreX();
    g.setColour (captionColour());
    g.setFont (juce::Font (18.0f));
    g.drawSingleLineText ("Haas Effect Pan", x, 63, juce::Justification::centred);
    g.drawSingleLineText ("Volume", x, 340, juce::Justification::centred);
}

void SwaylaAudioProcessorEditor::resized()
{
    layOutAreas();

    panSlider.setBounds (30, 70, panSize.getWidth(), panSize.getHeight());
    // The fader ends at 125 + 200 = 325, just above the "Volume" caption's baseline at 340.
    volumeFader.setBounds (centreX() - faderSize.getWidth() / 2, 125, faderSize.getWidth(), faderSize.getHeight());
    informationButton->setBounds (getWidth() - 20, 5, 18, 20);
}
