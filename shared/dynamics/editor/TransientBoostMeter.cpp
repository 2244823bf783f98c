/*
 * Follows the processor's gain on a timer and paints it as a bar rising from 0 dB. A tick polls
 * the gain, lets the bar and the hold line jump up to it or fall towards it, and decides whether a
 * repaint is needed. paint works from the stored gains and reads only the clip flags afresh.
 */
#include "TransientBoostMeter.h"
#include "GainMeterDrawing.h"
#include "MeterColours.h"

#include "dynamics/DynamicsFrame.h"

namespace velmora
{

// The thresholds are copied, so the argument may be a temporary, but the processor is held by
// reference and must outlive the meter.
TransientBoostMeter::TransientBoostMeter (const DynamicsFrame& processorToMeter,
                                          const transientBoostRules::BarThresholds& colourThresholds)
    : numChannels (juce::jlimit (0, DynamicsFrame::maxChannels, processorToMeter.getTotalNumInputChannels())),
      processor (processorToMeter),
      maxGain (transientBoostRules::maxGain()),
      minGain (transientBoostRules::minGain()),
      thresholds (colourThresholds)
{
    setOpaque (true);
    startTimer (33);
}

TransientBoostMeter::~TransientBoostMeter()
{
    stopTimer();
}

//==============================================================================
void TransientBoostMeter::timerCallback()
{
    using namespace transientBoostRules;

    // The old gains are saved before follow overwrites them, because the change and repaint tests
    // below need the values from before this step.
    previousGain = displayedGain;

    auto gain = processor.meterGain.get();

    if (! (gain >= minGain))   // also a gain that does not compare
        gain = minGain;

    valueChanged = ! (previousGain == gain);

    previousHold = holdGain;
    // From 1.5 towards 1.0 the bar falls to 1.35 in one tick, the hold line to 1.47.
    displayedGain = follow (gain, previousGain, barFall);
    holdGain = follow (gain, previousHold, holdFall);

    // Testing the old values means that the tick on which a fall ends is still painted; the next
    // one, with both at the polled gain, is not.
    if (previousGain > gain || previousHold > gain)
        needsRepaint = true;

    if (needsRepaint)
    {
        repaint();
        // The flag starts out true, so the first tick repaints whatever the gain is.
        needsRepaint = false;
    }
}

void TransientBoostMeter::paint (juce::Graphics& g)
{
    using juce::Decibels;

    const auto width = (double) getWidth();
    const auto scale = meterScale();

    g.fillAll (juce::Colour (meterColours::background));

    // Rises from the 0 dB line: no boost, no bar; a boost beyond the scale
    // (an infinite one too) reaches past the top edge.
    if (valueChanged)
        gainMeterDrawing::paintBar (g, transientBoostRules::barColour (displayedGain, thresholds),
                                    scale.yWithinReach (Decibels::gainToDecibels (displayedGain)), scale.yOf (0.0), width);

    gainMeterDrawing::paintHoldLine (g, scale, holdGain, width);
    gainMeterDrawing::paintTicks (g, scale, transientBoostRules::ticks(), width);
    gainMeterDrawing::paintClipMarks (g, processor, numChannels, width);
}

MeterScale TransientBoostMeter::meterScale() const noexcept
{
    return gainMeterDrawing::scaleBetween ((double) getHeight(), minGain, maxGain);
}

} // namespace velmora
