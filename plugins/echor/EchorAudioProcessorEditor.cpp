/*
 * Builds, places and paints the delay's window. The constructor adds each control and ties it to
 * its parameter through an attachment, so values travel between control and processor without code
 * here. It sets the size last, once all the controls that resized() positions exist. paint() draws
 * only panels and captions, at fixed coordinates that have to agree with the bounds set in
 * resized(), so moving a control usually means changing both.
 */
#include "EchorAudioProcessorEditor.h"

#include "controls/MakerDetails.h"
#include "controls/StyledFont.h"

namespace
{
    const juce::String wetDryName ("Wet|Dry"),
                       wetDryTip ("Adjusts the mix of wet signal and dry signal.\nCenter is equal mix.\n"
                                  "Full clockwise is dry only.\nFull counter-clockwise is wet only."),
                       lowPassName ("LoPass kHz"),
                       lowPassTip ("Sets the lowpass filter for the delay from 1.0 to 20.0 kHz.\nDefault is 20.0kHz."),
                       feedbackName ("Feedback"),
                       feedbackTip ("Controls the amount of delay output sent to the delay input.");

    void drawCentred (juce::Graphics& g, const juce::String& text, int x, int baseline)
    {
        // The x is the middle of the text and the y its baseline, not its top.
        g.drawSingleLineText (text, x, baseline, juce::Justification::centred);
    }
}

EchorAudioProcessorEditor::EchorAudioProcessorEditor (EchorAudioProcessor& processorToEdit,
                                                      juce::AudioProcessorValueTreeState& state)
    : EditorFrame (processorToEdit, { width, height, juce::Colour (background), 29 }),
      audioProcessor (processorToEdit),
      valueTreeState (state),
      leftWetDryKnob (wetDryName, wetDryTip),
      rightWetDryKnob (wetDryName, wetDryTip),
      leftLowPassKnob (lowPassName, lowPassTip),
      rightLowPassKnob (lowPassName, lowPassTip),
      leftFeedbackKnob (feedbackName, feedbackTip),
      rightFeedbackKnob (feedbackName, feedbackTip),
      bypassButton (processorToEdit)
{
    using P = EchorAudioProcessor;

    // An opaque component must cover its whole area itself; the fillAll at the start of paint()
    // does that.
    setOpaque (true);

    addAndMakeVisible (inputFader);
    inputFaderAttachment = std::make_unique<SliderAttachment> (valueTreeState, P::inputGainId, inputFader);

    // Only the two wet/dry knobs take the split value arc, since their neutral setting is the
    // centre. The other four pass no look and keep the one they inherit.
    addKnob (leftWetDryKnob, leftWetDryKnobAttachment, P::wetDryLeftId, &delayLookAndFeel);
    addKnob (rightWetDryKnob, rightWetDryKnobAttachment, P::wetDryRightId, &delayLookAndFeel);
    addKnob (leftLowPassKnob, leftLowPassKnobAttachment, P::lowPassLeftId);
    addKnob (rightLowPassKnob, rightLowPassKnobAttachment, P::lowPassRightId);
    addKnob (leftFeedbackKnob, leftFeedbackKnobAttachment, P::feedbackLeftId);
    addKnob (rightFeedbackKnob, rightFeedbackKnobAttachment, P::feedbackRightId);

    addAndMakeVisible (leftDelayControls);
    // Creating the attachment sets the control to the parameter's value, so both delay controls
    // already hold the project's times when BPMDisplay receives their pointers below.
    leftDelayControlsAttachment = std::make_unique<SliderAttachment> (valueTreeState, P::delayTimeLeftId, leftDelayControls);
    leftDelayControls.setLookAndFeel (&delayLookAndFeel);
    addAndMakeVisible (rightDelayControls);
    rightDelayControlsAttachment = std::make_unique<SliderAttachment> (valueTreeState, P::delayTimeRightId, rightDelayControls);
    rightDelayControls.setLookAndFeel (&delayLookAndFeel);

    // It starts both controls from the delay times the project holds and the
    // host's tempo once the host has reported one: only a change of that
    // tempo rescales them.
    bpmDisplay = std::make_unique<BPMDisplay> (audioProcessor, &leftDelayControls, &rightDelayControls);
    addAndMakeVisible (*bpmDisplay);

    informationButton = std::make_unique<velmora::InformationButton<EchorAudioProcessor>> (audioProcessor);
    addAndMakeVisible (*informationButton);

    addAndMakeVisible (outputFader);
    outputFaderAttachment = std::make_unique<SliderAttachment> (valueTreeState, P::outputGainId, outputFader);

    addAndMakeVisible (bypassButton);
    bypassButtonAttachment = std::make_unique<ButtonAttachment> (valueTreeState, P::bypassId, bypassButton);

    helpButton = std::make_unique<velmora::HelpButton> (velmora::maker::helpPageFor (audioProcessor.getName()));
    addAndMakeVisible (*helpButton);

    // Has to stay last: a change of size calls resized(), which dereferences bpmDisplay,
    // helpButton and informationButton without a check.
    setEditorSize (width, height);
}

// Members are destroyed in reverse order of declaration. Each attachment is declared after its
// control and so lets go of it while it still exists; a new control and attachment pair needs the
// same order.
EchorAudioProcessorEditor::~EchorAudioProcessorEditor() = default;

// The attachment is passed by reference so that the new object is kept in the caller's member. The
// look is not owned and has to outlive the knob.
void EchorAudioProcessorEditor::addKnob (velmora::RotarySlider& knob, std::unique_ptr<SliderAttachment>& attachment,
                                         const char* parameterId, juce::LookAndFeel* knobLook)
{
    addAndMakeVisible (knob);
    attachment = std::make_unique<SliderAttachment> (valueTreeState, parameterId, knob);

    if (knobLook != nullptr)
        knob.setLookAndFeel (knobLook);
}

//==============================================================================
juce::Colour EchorAudioProcessorEditor::panelColour()
{
    return juce::Colour (background).darker (0.4f);
}

juce::Colour EchorAudioProcessorEditor::columnPanelColour()
{
    // Darkened twice in all: each step divides the colour channels by 1.4, so the background's
    // blue of 95 becomes about 67 for the panel and about 47 here.
    return panelColour().darker (0.4f);
}

juce::String EchorAudioProcessorEditor::layoutName (bool input) const
{
    return channelLayoutName (input ? audioProcessor.getTotalNumInputChannels()
                                    : audioProcessor.getTotalNumOutputChannels());
}

void EchorAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    const auto W = editorWidth;

    g.fillAll (backgroundColour);
    paintTitleStrip (g);

    g.setColour (panelColour());
    g.fillRoundedRectangle (10.0f, 40.0f, (float) (w - 20), (float) (h - 70), 5.0f);

    g.setColour (columnPanelColour());
    // Both column panels sit 80 pixels from their edge of the window. At a width of 420 the left
    // one spans 80 to 205 and the right one 215 to 340.
    g.fillRoundedRectangle (80.0f, 80.0f, 125.0f, 330.0f, 5.0f);
    g.fillRoundedRectangle ((float) (w - 205), 80.0f, 125.0f, 330.0f, 5.0f);

    // The strip leaves the track name's colour set for every caption below.
    paintTrackStrip (g);

    g.setFont (velmora::styledFont (18.0f, juce::Font::bold));
    // 45 is the middle of the input fader, 17 + 56 / 2, and the output fader's middle is as far
    // from the right edge.
    drawCentred (g, layoutName (true), 45, 58);
    drawCentred (g, layoutName (false), W - 45, 58);

    g.setFont (juce::Font (15.0f));
    drawCentred (g, "In", 45, 72);
    drawCentred (g, "Out", W - 45, 72);

    g.setFont (juce::Font (12.0f));
    // 143 is the middle of the column panel, 80 + 125 / 2 rounded up. The baseline of 421 puts the
    // caption just below the panel, which ends at 410.
    drawCentred (g, "Left", 143, 421);
    drawCentred (g, "Right", W - 143, 421);
}

void EchorAudioProcessorEditor::resized()
{
    layOutAreas();

    const auto w = getWidth(), W = editorWidth;

    bpmDisplay->setBounds (centreX() - 105, 48, 209, 24);
    inputFader.setBounds (17, 77, 56, 335);
    // The right column repeats the left one's order instead of mirroring it: low-pass, then
    // feedback, with wet/dry above. The offsets from the panel's left edge are 3, 59 and 30 pixels
    // in both columns, so a knob moved in one needs the same shift in the other.
    leftLowPassKnob.setBounds (knobSize.withPosition (83, 190));
    leftFeedbackKnob.setBounds (knobSize.withPosition (139, 190));
    leftWetDryKnob.setBounds (knobSize.withPosition (110, 100));
    rightLowPassKnob.setBounds (knobSize.withPosition (w - 202, 190));
    rightFeedbackKnob.setBounds (knobSize.withPosition (w - 146, 190));
    rightWetDryKnob.setBounds (knobSize.withPosition (w - 175, 100));
    bypassButton.setBounds (buttonSize.withPosition (5, 5));
    helpButton->setBounds (W - 43, 5, 18, 20);
    informationButton->setBounds (w - 20, 5, 18, 20);
    // Each delay control starts 10 pixels inside its column panel and, at 145 wide, reaches 30
    // pixels past the panel's right edge.
    leftDelayControls.setBounds (90, 260, 145, 145);
    rightDelayControls.setBounds (w - 195, 260, 145, 145);
    outputFader.setBounds (w - 73, 77, 56, 335);
}
