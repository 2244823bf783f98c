#pragma once

#include "SwaylaAudioProcessor.h"

#include "controls/InformationButton.h"
#include "controls/dbLinearSlider.h"
#include "editors/EditorFrame.h"

/** The horizontal pan control; the editor sets it up, and its value text is
    the parameter's own.
*/
class PanSlider : public juce::Slider
{
};

/** The panner's window: one panel with the "Haas Effect Pan" slider and the
    "Volume" fader, between the title strip and the track strip.
*/
class SwaylaAudioProcessorEditor final : public velmora::EditorFrame
{
public:
    SwaylaAudioProcessorEditor (SwaylaAudioProcessor&, juce::AudioProcessorValueTreeState&);
    ~SwaylaAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The panel behind the controls: the background darkened by 0.4. */
    juce::Colour panelColour() const     { return backgroundColour.darker (0.4f); }

    /** The captions: white or black, whichever stands out on the background. */
    juce::Colour captionColour() const   { return backgroundColour.contrasting (1.0f); }

    //==============================================================================
    SwaylaAudioProcessor& audioProcessor;
    juce::AudioProcessorValueTreeState& valueTreeState;

    PanSlider panSlider;
    velmora::dbLinearSlider volumeFader { "Controls the volume." };
    std::unique_ptr<velmora::InformationButton<SwaylaAudioProcessor>> informationButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> panAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> volumeAttachment;

    const juce::Rectangle<int> panSize { 0, 0, 200, 40 };
    const juce::Rectangle<int> faderSize { 0, 0, 56, 200 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwaylaAudioProcessorEditor)
};
