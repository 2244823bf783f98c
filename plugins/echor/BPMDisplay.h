#pragma once

#include "DelayControls.h"
#include "HostPosition.h"

class EchorAudioProcessor;

/** The transport strip of the Echor window: record and play lamps, bar, beat
    within the bar, tempo and time signature of the host, polled from the
    processor every 200 ms. A change of the host's tempo goes to both delay
    time controls, left first, which rescale their delays.

    A new display starts both controls from the delay times the processor's
    parameters hold. The first tempo it learns from the host, whether the host
    reports it before the window opens or only at a later tick, is where the
    controls start, not a change: opening the window changes no delay time,
    only a change of the host's tempo after that does. A position without a
    tempo, or a tempo that is not a finite number above 0, is no tempo.
*/
class BPMDisplay : public juce::Component,
                   public juce::Timer
{
public:
    BPMDisplay (EchorAudioProcessor& processor, DelayControls* left, DelayControls* right);
    ~BPMDisplay() override;

    /** Reads the latest host position and shows it; a tempo from the host
        that differs from the last one learnt goes on to the controls.
    */
    void timerCallback() override;

    /** Shows a position (the tick's second half; also for the tests). */
    void showPosition (const hostPosition::Record& position);

    /** The host's tempo last learnt, 120 until the host has reported one. */
    double getLastBpm() const noexcept          { return lastBpm; }
    bool hasLearntHostTempo() const noexcept    { return learntHostTempo; }

    //==============================================================================
    /** The texts of the strip. A bar is as many quarter notes as the
        numerator says; without a numerator above 0, or a position that is not
        a finite number, bar and beat show "-". A tempo that is not usable
        shows "-" as well. The time signature shows both numbers as the host
        reports them, 0 included ("4/0").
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

    /** A tempo from the host: the first one is where the controls start, a
        later different one rescales them.
    */
    void followHostTempo (double bpm);

    EchorAudioProcessor& processor;
    DelayControls* const leftDelayControls;
    DelayControls* const rightDelayControls;
    double lastBpm = 120.0;
    bool learntHostTempo = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BPMDisplay)
};
