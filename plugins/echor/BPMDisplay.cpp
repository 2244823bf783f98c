/*
 * Polls the host position on a timer and feeds two things from it: the strip's labels and the
 * tempo the delay controls work with. The constructor learns a tempo if there is one and starts
 * both controls from it before building the labels; each tick then passes on a changed tempo first
 * and shows the position second. lastBpm and learntHostTempo carry the state between ticks and
 * decide whether a tempo is a starting point or a change.
 */
#include "BPMDisplay.h"
#include "EchorAudioProcessor.h"

#include "controls/StyledFont.h"

BPMDisplay::BPMDisplay (EchorAudioProcessor& processorToShow, DelayControls* left, DelayControls* right)
    : processor (processorToShow),
      leftDelayControls (left),
      rightDelayControls (right)
{
    // Has to run before the controls start, since they are given lastBpm. Marking the tempo as
    // learnt here makes a different one at the first tick a change to follow; without a host tempo
    // the controls start at 120.
    if (const auto position = processor.readHostPosition(); hostPosition::hasHostTempo (position))
    {
        lastBpm = position.bpm;
        learntHostTempo = true;
    }

    const auto startFrom = [this] (DelayControls* controls, const char* parameterId)
    {
        // Either side may be null and is then skipped, here and in followHostTempo.
        if (controls != nullptr)
            controls->startFrom (processor.valueTreeState.getRawParameterValue (parameterId)->load(), lastBpm);
    };

    startFrom (leftDelayControls, EchorAudioProcessor::delayTimeLeftId);
    startFrom (rightDelayControls, EchorAudioProcessor::delayTimeRightId);

    recordLabel = makeLabel ({ 0, 0, 40, 12 }, "Displays record status.", recordOffColour);
    playLabel = makeLabel ({ 0, 12, 40, 12 }, "Displays play status.", playOffColour);
    barLabel = makeLabel ({ 41, 0, 40, 24 }, "Displays current bar position.", darkPanelColour);
    beatLabel = makeLabel ({ 82, 0, 40, 24 }, "Displays current beat within the bar.", panelColour);
    bpmLabel = makeLabel ({ 123, 0, 45, 24 }, "Displays current Beats Per Minute (BPM).", darkPanelColour);
    timeSignatureLabel = makeLabel ({ 169, 0, 40, 24 }, "Displays current time signature.", panelColour);

    for (auto* label : { barLabel.get(), beatLabel.get(), bpmLabel.get(), timeSignatureLabel.get() })
        label->setColour (juce::Label::textColourId, juce::Colour (textColour));

    barLabel->setFont (juce::Font (18.0f));
    beatLabel->setFont (juce::Font (18.0f));
    bpmLabel->setFont (velmora::styledFont (18.0f, juce::Font::bold));
    timeSignatureLabel->setFont (velmora::styledFont (18.0f, juce::Font::bold));
    timeSignatureLabel->setJustificationType (juce::Justification::centred);

    // Started last, so that the labels exist by the first tick.
    startTimer (timerIntervalMs);
}

BPMDisplay::~BPMDisplay()
{
    stopTimer();
}

std::unique_ptr<juce::Label> BPMDisplay::makeLabel (juce::Rectangle<int> bounds, const juce::String& tooltip,
                                                    juce::uint32 background)
{
    auto label = std::make_unique<juce::Label>();
    addAndMakeVisible (*label);
    label->setBounds (bounds);
    label->setTooltip (tooltip);
    label->setColour (juce::Label::outlineColourId, juce::Colour (outlineColour));
    label->setColour (juce::Label::backgroundColourId, juce::Colour (background));
    // Holds because the backgrounds passed in are fully opaque colours (alpha ff).
    label->setOpaque (true);
    return label;
}

//==============================================================================
void BPMDisplay::timerCallback()
{
    // One read serves both steps, so the tempo passed on is the tempo shown.
    const auto position = processor.readHostPosition();

    // A host that reports no usable tempo leaves the delays as they are.
    if (hostPosition::hasHostTempo (position))
        followHostTempo (position.bpm);

    showPosition (position);
}

void BPMDisplay::followHostTempo (double bpm)
{
    // An exact comparison is enough, as a learnt lastBpm is a stored copy of an earlier report and
    // not a computed value.
    if (learntHostTempo && bpm == lastBpm)
        return;

    for (auto* controls : { leftDelayControls, rightDelayControls })
    {
        if (controls == nullptr)
            continue;

        // If the first tempo, 140, arrives at a later tick, a 500 ms delay stays 500 ms and counts
        // as set at 140; a following 70 doubles it to 1000 ms.
        if (learntHostTempo)
            controls->setBpm (bpm);
        else
            controls->takeTempo (bpm);
    }

    lastBpm = bpm;
    learntHostTempo = true;
}

void BPMDisplay::showPosition (const hostPosition::Record& position)
{
    const auto num = position.timeSigNumerator;

    bpmLabel->setText (tempoText (position.bpm), juce::dontSendNotification);
    timeSignatureLabel->setText (timeSignatureText (num, position.timeSigDenominator), juce::dontSendNotification);
    barLabel->setText (barText (position.ppqPosition, num), juce::dontSendNotification);
    beatLabel->setText (beatText (position.ppqPosition, num), juce::dontSendNotification);

    playLabel->setColour (juce::Label::backgroundColourId,
                          juce::Colour (position.isPlaying ? playOnColour : playOffColour));
    recordLabel->setColour (juce::Label::backgroundColourId,
                            juce::Colour (position.isRecording ? recordOnColour : recordOffColour));
}

//==============================================================================
juce::String BPMDisplay::tempoText (double bpm)
{
    return hostPosition::isUsableTempo (bpm) ? juce::String (bpm, 1) : juce::String ("-");
}

juce::String BPMDisplay::timeSignatureText (int numerator, int denominator)
{
    return juce::String (numerator) + "/" + juce::String (denominator);
}

juce::String BPMDisplay::barText (double ppqPosition, int numerator)
{
    if (numerator <= 0 || ! std::isfinite (ppqPosition))
        return "-";

    // Position 9 in 4/4 gives 9 / 4 + 1 = 3.25, so bar 3. The result stays a double until its size
    // is checked, because converting a double too large for int64 is undefined.
    const auto bar = std::trunc (ppqPosition / (double) numerator + 1.0);

    // Beyond what a count can show (a corrupt position), nothing rather than garbage.
    if (std::abs (bar) > 1.0e15)
        return "-";

    return juce::String ((juce::int64) bar);
}

juce::String BPMDisplay::beatText (double ppqPosition, int numerator)
{
    if (numerator <= 0 || ! std::isfinite (ppqPosition))
        return "-";

    // Position 9 with numerator 4 leaves 1, and counting beats from 1 gives "2.00".
    return juce::String (std::fmod (ppqPosition, (double) numerator) + 1.0, 2);
}
