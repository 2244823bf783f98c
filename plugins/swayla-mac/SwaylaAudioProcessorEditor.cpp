/*
 * Connects two JUCE sliders to the processor's two normalised parameters, in both directions. User
 * changes go through parameterOf to the matching host parameter, divided by the fader's end, while
 * the timer reads the processor's atomics and multiplies by the same end. Both faders have to
 * exist before the window gets its size or the timer runs, because resized and timerCallback
 * dereference them unchecked.
 */
#include "SwaylaAudioProcessorEditor.h"

namespace swaylamac
{

namespace
{
    // Each end serves as slider range, as divisor on the way to the parameter and as multiplier on
    // the way back, so all three change together here.
    constexpr double delayFaderEnd = 20.0, depthFaderEnd = 40.0;
}

SwaylaAudioProcessorEditor::SwaylaAudioProcessorEditor (SwaylaAudioProcessor& processorToEdit)
    : AudioProcessorEditor (processorToEdit),
      panner (processorToEdit)
{
    delayFader = std::make_unique<juce::Slider> ("Pan Delay Fader");
    addAndMakeVisible (*delayFader);
    delayFader->setRange (0.0, delayFaderEnd, 0.1);
    delayFader->setSliderStyle (juce::Slider::LinearHorizontal);
    delayFader->setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 20);
    delayFader->addListener (this);

    depthFader = std::make_unique<juce::Slider> ("Pan Depth Fader");
    addAndMakeVisible (*depthFader);
    depthFader->setRange (0.0, depthFaderEnd, 0.1);
    depthFader->setSliderStyle (juce::Slider::LinearVertical);
    depthFader->setTextBoxStyle (juce::Slider::TextBoxAbove, false, 60, 20);
    depthFader->addListener (this);

    // 10.0 is half of the fader's range, so a double-click stores 0.5, the centred pan delay.
    delayFader->setDoubleClickReturnValue (true, 10.0);
    depthFader->setDoubleClickReturnValue (true, 0.0);

    setSize (360, 250);
    startTimer (refreshIntervalMs);
}

SwaylaAudioProcessorEditor::~SwaylaAudioProcessorEditor()
{
    // timerCallback dereferences both faders, so the timer has to stop before they are deleted.
    stopTimer();
    delayFader.reset();
    depthFader.reset();
}

//==============================================================================
void SwaylaAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void SwaylaAudioProcessorEditor::resized()
{
    delayFader->setBounds (16, 192, 328, 40);
    depthFader->setBounds (136, 24, 88, 168);
}

//==============================================================================
void SwaylaAudioProcessorEditor::timerCallback()
{
    // Without notification: a value that comes from the processor is not sent back.
    delayFader->setValue (panner.getPanDelay() * delayFaderEnd, juce::dontSendNotification);
    // The fader snaps to steps of 0.1: a stored 0.3333 shows as 13.3, while the processor keeps
    // its finer value.
    depthFader->setValue (panner.getPanDepth() * depthFaderEnd, juce::dontSendNotification);
}

juce::AudioProcessorParameter* SwaylaAudioProcessorEditor::parameterOf (const juce::Slider* slider) const
{
    if (slider == delayFader.get())
        return &panner.getParameterAt (SwaylaAudioProcessor::panDelayIndex);

    if (slider == depthFader.get())
        return &panner.getParameterAt (SwaylaAudioProcessor::panDepthIndex);

    return nullptr;
}

void SwaylaAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    if (auto* parameter = parameterOf (slider))
    {
        // A delay fader at 15 gives 15 / 20 = 0.75, and a depth fader at 10 gives 10 / 40 = 0.25.
        const auto end = slider == delayFader.get() ? delayFaderEnd : depthFaderEnd;
        parameter->setValueNotifyingHost ((float) (slider->getValue() / end));
    }
}

// A drag (or a double-click back to the slider's start value) is one gesture
// for a host that records automation.
void SwaylaAudioProcessorEditor::sliderDragStarted (juce::Slider* slider)
{
    if (auto* parameter = parameterOf (slider))
        parameter->beginChangeGesture();
}

void SwaylaAudioProcessorEditor::sliderDragEnded (juce::Slider* slider)
{
    if (auto* parameter = parameterOf (slider))
        parameter->endChangeGesture();
}

} // namespace swaylamac
