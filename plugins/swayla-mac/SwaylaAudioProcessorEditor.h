#pragma once

#include "SwaylaAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace swaylamac
{

/** The edition's plain window: a horizontal pan delay slider from 0 to 20
    (10 is the centre; the channel delay in milliseconds is the distance from
    it) and a vertical pan depth slider from 0 to 40 ms. A slider moved by the
    user sets its parameter and tells the host; a 200 ms timer copies the
    processor's values back, so automation and restored states show.
    It uses JUCE's own look-and-feel.
*/
class SwaylaAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                         public juce::Timer,
                                         private juce::Slider::Listener
{
public:
    explicit SwaylaAudioProcessorEditor (SwaylaAudioProcessor&);
    ~SwaylaAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int refreshIntervalMs = 200;
    static constexpr juce::uint32 backgroundColour = 0xff282f37;

    std::unique_ptr<juce::Slider> delayFader;
    std::unique_ptr<juce::Slider> depthFader;

private:
    void timerCallback() override;
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    /** The parameter a slider of this window sets, or null for any other. */
    juce::AudioProcessorParameter* parameterOf (const juce::Slider*) const;

    SwaylaAudioProcessor& panner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwaylaAudioProcessorEditor)
};

} // namespace swaylamac
