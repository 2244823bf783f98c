/*
 * Follows the processor's gain on a timer and paints the result as a bar hanging from 0 dB. Each
 * tick polls the gain once, moves the bar and the hold line towards it at their own rates and asks
 * for a repaint; paint then only reads those stored gains, plus the clip flags. Gains stay linear
 * until paint converts them to decibels for the scale.
 */
#include "GainReductionMeter.h"
#include "GainReductionRules.h"
#include "MeterBallistics.h"
#include "MeterColours.h"
#include "MeterMarks.h"

#include "dynamics/DynamicsFrame.h"

namespace velmora
{

// The processor is held by reference and must outlive the meter. The channel count is limited to
// the eight clip flags.
GainReductionMeterComponent::GainReductionMeterComponent (const DynamicsFrame& processorToMeter,
                                                          double minDb, double maxDb)
    : numChannels (juce::jlimit (0, maxChannels, processorToMeter.getTotalNumInputChannels())),
      processor (processorToMeter),
      maxGain (juce::Decibels::decibelsToGain (maxDb)),
      minGain (juce::Decibels::decibelsToGain (minDb))
{
    // Opaque means that paint has to cover the whole area, which its fillAll does.
    setOpaque (true);
    startTimer (33);
}

GainReductionMeterComponent::~GainReductionMeterComponent()
{
    stopTimer();
}

//==============================================================================
void GainReductionMeterComponent::timerCallback()
{
    previousGain = displayedGain;

    // The floor also keeps the bar and hold line able to recover: they rise by multiplication, and
    // a gain of 0 would stay at 0.
    const auto t = meterBallistics::flooredAt (processor.meterGain.get(), minGain);

    // From 0.5 towards 1.0 the bar moves to 0.55 in one tick, the hold line to 0.51.
    displayedGain = gainReductionRules::follow (t, previousGain, gainReductionRules::barRecovery);
    // Compares the polled gain with the bar before this step, so the tick on which the bar arrives
    // still counts as a change.
    valueChanged = ! (previousGain == t);

    previousHold = holdGain;
    holdGain = gainReductionRules::follow (t, previousHold, gainReductionRules::holdRecovery);

    repaint();
}

void GainReductionMeterComponent::paint (juce::Graphics& g)
{
    using juce::Decibels;

    const auto width = (double) getWidth();
    const auto scale = meterScale();
    const auto zeroY = scale.yOf (0.0);

    g.fillAll (juce::Colour (meterColours::background));

    // Hangs from the 0 dB line: no reduction, no bar.
    if (valueChanged)
        gainMeterDrawing::paintBar (g, gainReductionRules::barColour (displayedGain),
                                    zeroY, scale.yOf (Decibels::gainToDecibels (displayedGain)), width);

    gainMeterDrawing::paintHoldLine (g, scale, holdGain, width);
    gainMeterDrawing::paintTicks (g, scale, gainReductionRules::ticks(), width);
    gainMeterDrawing::paintClipMarks (g, processor, numChannels, width);
}

MeterScale GainReductionMeterComponent::meterScale() const noexcept
{
    return gainMeterDrawing::scaleBetween ((double) getHeight(), minGain, maxGain);
}

} // namespace velmora
