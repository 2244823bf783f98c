/*
 * Turns a polled gain into moving bars, markers and held extremes, then paints them. Each timer
 * tick reads the processor, computes new targets, slows the movement back towards 0 dB and records
 * what changed; paint() only reads that result. All gains are kept as linear factors, with 1.0 for
 * 0 dB, and become decibels only for drawing and label text.
 */
#include "GainChangeMeter.h"
#include "GainChangeRules.h"
#include "MeterBallistics.h"
#include "MeterColours.h"
#include "MeterMarks.h"

#include "dynamics/DynamicsFrame.h"

namespace velmora
{

// Keeps references to the processor and the peak source, so both must outlive the meter. The
// channel count is clamped to 0 to 8, and minGain becomes about 0.224 (-13 dB).
GainChangeMeter::GainChangeMeter (const DynamicsFrame& processorToMeter, const RelaxedAtomic<double>& peakGainSource)
    : numChannels (juce::jlimit (0, maxChannels, processorToMeter.getTotalNumInputChannels())),
      processor (processorToMeter),
      peakSource (peakGainSource),
      maxGain (juce::Decibels::decibelsToGain (gainChangeRules::maxDb)),
      minGain (juce::Decibels::decibelsToGain (gainChangeRules::minDb))
{
    setOpaque (true);

    const auto setUp = [this] (juce::Label& label, const char* tooltip)
    {
        label.setColour (juce::Label::textColourId, juce::Colour (meterColours::white));
        label.setJustificationType (juce::Justification::centred);
        label.setTooltip (tooltip);
        addAndMakeVisible (label);
    };

    setUp (peakGainLabel, "Shows peak Gain in db. Click to reset.");
    setUp (peakFadeLabel, "Shows peak Fade in db. Click to reset.");
    // The fall and return factors apply per tick, so another interval would change how fast the
    // bars and markers move.
    startTimer (33);
}

GainChangeMeter::~GainChangeMeter()
{
    stopTimer();
}

//==============================================================================
void GainChangeMeter::timerCallback()
{
    using namespace meterBallistics;

    // Saved before the new targets arrive, since the changed flags and the limits both compare
    // with the last tick.
    previousBoostGain = boostGain;
    previousCutGain = cutGain;

    // The gain is read once, so both bars describe the same value: 0.5 gives boost 1.0 and cut
    // 0.5.
    const auto targets = gainChangeRules::targetsFor (processor.meterGain.get(), minGain);

    boostGain = targets.boost;
    cutGain = targets.cut;
    // Compared with the raw target, before the limits below run. The flag thus stays true
    // throughout a slow fall and turns false on the first tick that starts at the target.
    boostChanged = ! (previousBoostGain == targets.boost);
    cutChanged = ! (previousCutGain == targets.cut);

    previousBoostMarker = boostMarker;
    boostMarker = targets.boost;
    boostMarkerChanged = ! (previousBoostMarker == targets.boost);
    previousCutMarker = cutMarker;
    cutMarker = targets.cut;
    cutMarkerChanged = ! (previousCutMarker == targets.cut);

    // A peak that does not compare is floored too, as the cut target is.
    previousPeakGain = peakGain;
    peakGain = flooredAt (peakSource.get(), minGain);

    // Needs the new peakGain from above. Both extremes start at 1.0 and the comparisons are
    // strict, so a steady gain of 1.0 leaves the labels empty.
    followExtreme (peakGainLabel, highestGain, peakGain > highestGain);
    followExtreme (peakFadeLabel, lowestGain, peakGain < lowestGain);

    // A rising boost passes unchanged; only a fall is slowed. A bar at 2.0 with a target of 1.0
    // goes to 1.92 on this tick.
    const auto limitFall = [this] (double& value, double previous, double factor)
    {
        if (value < previous)
        {
            value = limitedFall (value, previous, factor);
            needsRepaint = true;
        }
    };

    // The mirror case for cuts: a deeper cut shows at once, and the way back is slowed. From 0.5
    // towards 1.0 the bar reaches 0.52.
    const auto limitReturn = [this] (double& value, double previous, double factor)
    {
        if (value > previous)
        {
            value = limitedRise (value, previous, factor);
            needsRepaint = true;
        }
    };

    limitFall (boostGain, previousBoostGain, gainChangeRules::barFall);
    limitReturn (cutGain, previousCutGain, gainChangeRules::barReturn);
    limitFall (boostMarker, previousBoostMarker, gainChangeRules::markerFall);
    limitReturn (cutMarker, previousCutMarker, gainChangeRules::markerReturn);

    if (! (peakGain == previousPeakGain))
        needsRepaint = true;

    if (needsRepaint)
    {
        repaint();
        needsRepaint = false;
    }
}

// The caller decides what counts as an extreme, so one method serves both labels. A held mouse
// button wins over a new extreme and keeps the value at 1.0; otherwise the text is touched only
// when the extreme moves.
void GainChangeMeter::followExtreme (juce::Label& label, double& extreme, bool isNewExtreme)
{
    if (label.isMouseButtonDown())
        extreme = 1.0;
    else if (isNewExtreme)
        extreme = peakGain;
    else
        return;

    label.setText (gainChangeRules::labelText (extreme), juce::dontSendNotification);
}

void GainChangeMeter::paint (juce::Graphics& g)
{
    using juce::Decibels;

    // One scale serves the whole paint. At a height of 170 its 19 dB give about 8.9 pixels per dB,
    // with the 0 dB line near y 54.
    const auto width = (double) getWidth();
    const auto scale = meterScale();
    const auto px = scale.pixelsPerDb();
    const auto zeroY = scale.yOf (0.0);

    g.fillAll (juce::Colour (meterColours::background));

    g.setColour (juce::Colour (gainChangeRules::tickColour));

    for (const auto level : gainChangeRules::tickLevels())
        meterMarks::drawTickPair (g, scale.yOf (level), width);

    // Bars of no height (a gain of exactly 1.0) draw nothing.
    const auto fillBar = [&g, width] (double top, double height)
    {
        if (height > 0.0)
            g.fillRect (juce::Rectangle<double> (8.0, top, width - 16.0, height).toFloat());
    };

    if (boostChanged)
    {
        // The bar grows upwards from the 0 dB line: at that height +3 dB gives about 27 pixels.
        const auto top = scale.yWithinReach (Decibels::gainToDecibels (boostGain));
        g.setColour (gainChangeRules::boostColour (boostGain));
        fillBar (top, zeroY - top);
    }

    g.setColour (juce::Colour (meterColours::white));

    if (boostMarkerChanged)
        fillBar (scale.yWithinReach (Decibels::gainToDecibels (boostMarker)), 1.0);

    if (cutMarkerChanged)
        fillBar (scale.yWithinReach (Decibels::gainToDecibels (cutMarker)), 1.0);

    if (cutChanged)
    {
        g.setGradientFill (gainChangeRules::cutGradient (scale));
        // The cut is at or below 0 dB, so negating it gives the height. The floor on cutGain keeps
        // it to 13 dB, the length of the scale below zero.
        fillBar (zeroY, -Decibels::gainToDecibels (cutGain) * px);
    }

    // Painted over the bars. The flags are read here, so a new automation mode shows with the next
    // repaint.
    g.setColour (gainChangeRules::peakIndicatorColour (processor.automationEnabled.get(), processor.automationWrite.get()));
    g.fillPath (gainChangeRules::peakIndicator ((float) scale.yWithinReach (Decibels::gainToDecibels (peakGain)), (float) width));

    g.setColour (juce::Colour (meterColours::red));
    meterMarks::drawClipMarks (g, getWidth(), numChannels, processor.postGainClip);
}

void GainChangeMeter::resized()
{
    auto area = getLocalBounds();
    // The labels lie over the ends of the scale. On a meter only 30 high the upper one takes 27
    // pixels and the lower one the remaining 3.
    peakGainLabel.setBounds (area.removeFromTop (juce::jmin (getHeight(), labelHeight + 7)));
    peakFadeLabel.setBounds (area.removeFromBottom (juce::jmin (area.getHeight(), labelHeight)));
}

MeterScale GainChangeMeter::meterScale() const noexcept
{
    return gainChangeRules::scaleFor ((double) getHeight());
}

} // namespace velmora
