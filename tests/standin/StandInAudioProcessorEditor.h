/*
 * Declares an editor with one fader and the attachment that keeps it in step with the gain
 * parameter.
 */
#pragma once

#include "StandInAudioProcessor.h"

#include "controls/dbLinearSlider.h"
#include "editors/EditorFrame.h"

/** A gain fader between the title strip and the track strip. */
class StandInAudioProcessorEditor final : public velmora::EditorFrame
{
public:
    StandInAudioProcessorEditor (StandInAudioProcessor&, juce::AudioProcessorValueTreeState&);
    ~StandInAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    velmora::dbLinearSlider gainFader { "Sets the gain." };
    /* Declared after the fader, so it is built on a live slider and destroyed before it. */
    juce::AudioProcessorValueTreeState::SliderAttachment gainAttachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandInAudioProcessorEditor)
};
