#pragma once

#include "DelayControls.h"
#include "HostPosition.h"

class EchorAudioProcessor;

/** The transport strip of the Echor window: record and play lamps, bar, beat
    within the bar, tempo and time signature of the host, polled from the
    processor every 200 ms. A change of the host's tempo goes to both delay
    time controls, left first, which rescale their delays.

    A new display starts both controls from the delay times the processor's
    parameters hold and the host's current tempo, which it takes as the one
    last passed on: opening the window changes no delay time, only a tempo
    change after that does.
*/
class BPMDisplay : public juce::Component,
                   public juce::Timer
{
public:
    BPMDisplay (EchorAudioProcessor& processor, DelayControls* left, DelayControls* right);
    ~BPMDisplay() override;

    /** Reads the latest host position and shows it; passes a usable tempo
        that differs from the last one on to the controls.
    */
    void timerCallback() override;

    /** Shows a position (the tick's second half; also for the tests). */
    void showPosition (const hostPosition::Record& position);

    double getLastBpm() const noexcept    { return lastBpm; }

    //==============================================================================
    /** The texts of the strip. A bar is as many quarter notes as the
        numerator says; without a numerator above 0, or a position that is not
        a finite number, bar and beat show "-". A tempo that is not usable
        shows "-" as well.
    */
    static juce::String tempoText (double bpm);
    static juce::String timeSignatureText (int numerator, int denominator);
    static juce::String barText (double ppqPosition, int numerator);
    static juce::String beatText (double ppqPosition, int numerator);

    static constexpr int timerIntervalMs = 200;

    static constexpr juce::uint32 outlineColour = 0xffdaa520;   // goldenrod
    static constexpr juce::uint32 textColour = 0xffffff00;
    static constexpr juce::uint32 darkPanelColour = 0xff3c3c3c;
    static constexpr juce::uint32 panelColour = 0xff555555;
    static constexpr juce::uint32 recordOffColour = 0xff630000, recordOnColour = 0xffff4848;
    static constexpr juce::uint32 playOffColour = 0xff004700, playOnColour = 0xff48a448;

    std::unique_ptr<juce::Label> bpmLabel, timeSignatureLabel, barLabel, beatLabel, playLabel, recordLabel;

private:
    std::unique_ptr<juce::Label> makeLabel (juce::Rectangle<int> bounds, const juce::String& tooltip,
                                            juce::uint32 background);

    EchorAudioProcessor& processor;
    DelayControls* const leftDelayControls;
    DelayControls* const rightDelayControls;
    double lastBpm = 120.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BPMDisplay)
};
