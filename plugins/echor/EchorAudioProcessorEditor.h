#pragma once

#include "BPMDisplay.h"
#include "DelayControls.h"
#include "DelayLookAndFeel.h"
#include "EchorAudioProcessor.h"

#include "controls/BypassTextButton.h"
#include "controls/HelpButton.h"
#include "controls/InformationButton.h"
#include "controls/RotarySlider.h"
#include "controls/dbLinearSlider.h"
#include "editors/EditorFrame.h"

/** The stereo delay's window: the tempo display under the title strip, the
    input and output faders at the edges, and between them a column per side
    with its wet/dry, low-pass and feedback knobs over its delay time control.
*/
class EchorAudioProcessorEditor final : public velmora::EditorFrame
{
public:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    EchorAudioProcessorEditor (EchorAudioProcessor&, juce::AudioProcessorValueTreeState&);
    ~EchorAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The name over the input or output fader, for the bus's channel count now. */
    juce::String layoutName (bool input) const;

    //==============================================================================
    static constexpr int width = 420, height = 455;
    static constexpr juce::uint32 background = 0xff224a5f;

    /** The window's panel, and the panels behind the two columns of knobs. */
    static juce::Colour panelColour();
    static juce::Colour columnPanelColour();

    EchorAudioProcessor& audioProcessor;
    juce::AudioProcessorValueTreeState& valueTreeState;

    // Declared before the controls it draws, so it outlives them.
    DelayLookAndFeel delayLookAndFeel;

    DelayControls leftDelayControls;
    std::unique_ptr<SliderAttachment> leftDelayControlsAttachment;
    DelayControls rightDelayControls;
    std::unique_ptr<SliderAttachment> rightDelayControlsAttachment;

    velmora::dbLinearSlider inputFader { "Adjust input gain in the range of -12db to +12db" };
    std::unique_ptr<SliderAttachment> inputFaderAttachment;
    velmora::dbLinearSlider outputFader { "Adjust output gain in the range of -12db to +12db" };
    std::unique_ptr<SliderAttachment> outputFaderAttachment;

    velmora::RotarySlider leftWetDryKnob, rightWetDryKnob;
    std::unique_ptr<SliderAttachment> leftWetDryKnobAttachment, rightWetDryKnobAttachment;
    velmora::RotarySlider leftLowPassKnob, rightLowPassKnob;
    std::unique_ptr<SliderAttachment> leftLowPassKnobAttachment, rightLowPassKnobAttachment;
    velmora::RotarySlider leftFeedbackKnob, rightFeedbackKnob;
    std::unique_ptr<SliderAttachment> leftFeedbackKnobAttachment, rightFeedbackKnobAttachment;

    // After the delay time controls it points at, so it goes first.
    std::unique_ptr<BPMDisplay> bpmDisplay;

    velmora::BypassTextButton<EchorAudioProcessor> bypassButton;
    std::unique_ptr<ButtonAttachment> bypassButtonAttachment;
    std::unique_ptr<velmora::HelpButton> helpButton;
    std::unique_ptr<velmora::InformationButton<EchorAudioProcessor>> informationButton;

    const juce::Rectangle<int> knobSize { 0, 0, 60, 60 }, buttonSize { 0, 0, 66, 20 };

private:
    void addKnob (velmora::RotarySlider& knob, std::unique_ptr<SliderAttachment>& attachment,
                  const char* parameterId, juce::LookAndFeel* knobLook = nullptr);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EchorAudioProcessorEditor)
};
