#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One side's delay time: a vertical slider in milliseconds with a column of
    note-value buttons beside it. "1/2", "1/4", "1/8" and "1/16" set the delay
    to that note at the current tempo, "dotted" lengthens it by half, and
    "Manual" leaves the time to the slider. When the host's tempo changes
    (setBpm, from the tempo display) the delay keeps its length in beats.

    The editor attaches the slider to the side's delay time parameter and
    starts the control from the parameter's value and the host's tempo, so a
    new control takes the delay the project holds instead of imposing its own.
*/
class DelayControls : public juce::Slider,
                      private juce::Button::Listener
{
public:
    DelayControls();
    ~DelayControls() override;

    /** Takes a delay time (the parameter's) as the one set at the given
        tempo. The value is passed in rather than read from the slider, whose
        attachment may deliver it later when the window is built off the
        plug-in's message thread. A tempo that is not usable counts as 120, a
        time that is not a finite number leaves the control's own.
    */
    void startFrom (double delayMs, double hostBpm);

    /** Takes a tempo as the one the current delay was set at, without
        changing the delay: the host's first tempo, learnt after the window
        opened. A tempo that is not usable counts as 120.
    */
    void takeTempo (double hostBpm) noexcept;

    /** Rescales the delay to a new tempo. A tempo that is not a finite number
        above 0, or one that would take the delay out of finite numbers,
        changes nothing.
    */
    void setBpm (double newBpm);

    double getBaseDelayMs() const noexcept      { return baseDelayMs; }
    double getCurrentBpm() const noexcept       { return currentBpm; }

    //==============================================================================
    static constexpr int radioGroup = 12332;
    static constexpr int noteButtonWidth = 40, noteButtonHeight = 18;

    static constexpr juce::uint32 labelColour = 0xffdaa520;             // goldenrod
    static constexpr juce::uint32 labelBackgroundColour = 0xff3c3c3c;
    static constexpr juce::uint32 noteOffColour = 0xff795b11;
    static constexpr juce::uint32 noteOnColour = 0xffeacd83;
    static constexpr juce::uint32 dottedOffColour = 0xff555555;
    static constexpr juce::uint32 dottedOnColour = 0xffd2d2d2;

    std::unique_ptr<juce::TextButton> manualButton, halfNoteButton, quarterNoteButton,
                                      eighthNoteButton, sixteenthNoteButton, dottedButton;
    std::unique_ptr<juce::Label> delayLabel;

private:
    void buttonClicked (juce::Button* button) override;

    juce::TextButton& addNoteButton (std::unique_ptr<juce::TextButton>& button, const juce::String& text,
                                     const juce::String& tooltip, int y, int connectedEdges);

    /** The slider at the base delay, lengthened by half while dotted is on. */
    void showBaseDelay();

    double baseDelayMs = 500.0;
    double currentBpm = 120.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DelayControls)
};
