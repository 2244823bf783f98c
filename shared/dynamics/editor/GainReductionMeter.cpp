#include "GainReductionMeter.h"
#include "GainReductionRules.h"
#include "MeterBallistics.h"
#include "MeterColours.h"
#include "MeterMarks.h"

#include "dynamics/DynamicsFrame.h"

#include <cmath>

namespace velmora
{

GainReductionMeterComponent::GainReductionMeterComponent (const DynamicsFrame& processorToMeter,
                                                          double minDb, double maxDb)
    : numChannels (juce::jlimit (0, maxChannels, processorToMeter.getTotalNumInputChannels())),
      processor (processorToMeter),
      maxGain (juce::Decibels::decibelsToGain (maxDb)),
      minGain (juce::Decibels::decibelsToGain (minDb))
{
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

    const auto t = meterBallistics::flooredAt (processor.meterGain.get(), minGain);

    displayedGain = gainReductionRules::follow (t, previousGain, gainReductionRules::barRecovery);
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

    if (valueChanged)
    {
        g.setColour (gainReductionRules::barColour (displayedGain));
        const auto barHeight = scale.yOf (Decibels::gainToDecibels (displayedGain)) - zeroY;

        // No reduction, no bar.
        if (barHeight > 0.0)
            g.fillRect (juce::Rectangle<double> (8.0, zeroY, width - 16.0, barHeight).toFloat());
    }

    g.setColour (juce::Colour (meterColours::white));
    g.fillRect (juce::Rectangle<double> (0.0, scale.yOf (Decibels::gainToDecibels (holdGain)), width, 1.0).toFloat());

    for (const auto& tick : gainReductionRules::ticks())
    {
        g.setColour (juce::Colour (tick.colour));
        meterMarks::drawTickPair (g, scale.yOf (tick.decibels), width);
    }

    // Still in the last tick's red.
    meterMarks::drawClipMarks (g, getWidth(), numChannels, processor.postGainClip);
}

MeterScale GainReductionMeterComponent::meterScale() const noexcept
{
    using juce::Decibels;
    return { (double) getHeight(),
             std::abs (Decibels::gainToDecibels (maxGain)),
             std::abs (Decibels::gainToDecibels (minGain)) };
}

} // namespace velmora
