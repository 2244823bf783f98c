#pragma once

#include "HorizontalSlider.h"
#include "ScopioAudioProcessor.h"
#include "SpectroGram.h"
#include "WeightingButtons.h"

#include "controls/BypassTextButton.h"
#include "controls/HelpButton.h"
#include "controls/InformationButton.h"
#include "editors/EditorFrame.h"

/** The Scopio window: the band display framed under a decibel scale, the
    response and band-limit sliders and the weighting buttons below it, the
    bypass, help, information and scale buttons in the title strip, and the
    bottom strip in the host track's colour.

    Everything is the 460 × 572 layout times the window scale, which the scale
    button switches between 1.0 ("+") and the maximum for the main display
    ("-"), and which the processor's saved state keeps.

    Every 33 ms the timer takes a frame the processor has handed over, if one
    waits, analyses it and repaints the display.
*/
class ScopioAudioProcessorEditor final : public velmora::EditorFrame,
                                         public juce::Timer
{
public:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    /** Opens at the scale saved in the processor's state, with the maximum
        scale of the main display.
    */
    ScopioAudioProcessorEditor (ScopioAudioProcessor&, juce::AudioProcessorValueTreeState&);

    /** The same with a given maximum scale. */
    ScopioAudioProcessorEditor (ScopioAudioProcessor&, juce::AudioProcessorValueTreeState&, float maximumScale);

    ~ScopioAudioProcessorEditor() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The scale button's action: 1.0 when scaled up, else the maximum; the
        choice goes into the saved state and the window follows it.
    */
    void toggleScale();

    /** One timer tick: analyse a waiting frame, if any, and repaint the
        display. Returns true when a frame was analysed.
    */
    bool takeFrame();

    float getScale() const noexcept        { return scale; }
    float getMaxScale() const noexcept     { return maxScale; }
    int getSpectroSide() const noexcept    { return spectroSide; }

    static constexpr juce::uint32 background = 0xff22506f;

    //==============================================================================
    std::unique_ptr<SpectroGram> spectroGram;
    ScopioAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& valueTreeState;

    velmora::BypassTextButton<ScopioAudioProcessor> bypassButton;
    std::unique_ptr<ButtonAttachment> bypassAttachment;
    std::unique_ptr<velmora::HelpButton> helpButton;
    std::unique_ptr<velmora::InformationButton<ScopioAudioProcessor>> informationButton;
    juce::TextButton scaleButton;

    HorizontalSlider responseSlider { false };
    std::unique_ptr<SliderAttachment> responseAttachment;
    HorizontalSlider bandMinSlider { true };
    std::unique_ptr<SliderAttachment> bandMinAttachment;
    HorizontalSlider bandMaxSlider { true };
    std::unique_ptr<SliderAttachment> bandMaxAttachment;

    std::unique_ptr<WeightingButtons> weightingButtons;
    std::unique_ptr<ButtonAttachment> weightingAttachment, plus3dbAttachment;

private:
    void timerCallback() override;

    /** Takes the scale from the saved state and sizes the window for it. */
    void applyScaleFromState();

    float scale = 1.0f;
    int spectroSide = 412;
    float maxScale = 2.5f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScopioAudioProcessorEditor)
};
