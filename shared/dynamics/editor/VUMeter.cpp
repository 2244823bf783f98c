/*
 * Shows one level bar per channel with a peak line, and a label with the highest level reached. On
 * each timer tick the levels are polled as gains, turned into decibels and merged with the falling
 * bars and peaks, which in turn drive the held maximum. paint draws from these stored values and
 * polls only the clip flags itself. resized must have set the bar area before the scale has any
 * height.
 */
#include "VUMeter.h"
#include "MeterColours.h"
#include "VUMeterRules.h"

#include "dynamics/DynamicsFrame.h"

#include <cmath>

namespace velmora
{

// The channel count is limited to the size of the level and peak arrays, which the loops index
// without a further check.
VUMeterComponent::VUMeterComponent (int channelCount, int indexOfMeter, const DynamicsFrame& processorToMeter)
    : numChannels (juce::jlimit (0, maxChannels, channelCount)),
      processor (processorToMeter),
      meterIndex (indexOfMeter)
{
    setOpaque (true);
    maxHoldLabel.setColour (juce::Label::backgroundColourId, juce::Colour (meterColours::white));
    maxHoldLabel.setJustificationType (juce::Justification::centred);
    maxHoldLabel.setTooltip ("Displays highest RMS or peak for all channels.\n"
                             "Defaults to lowest meter level.\n"
                             "Click to reset.");
    addAndMakeVisible (maxHoldLabel);
    // Replaces the initial hold of 0 dB with the floor and fills the label before the first tick.
    resetMaxHold();
    startTimer (33);
}

VUMeterComponent::~VUMeterComponent()
{
    stopTimer();
}

void VUMeterComponent::resetMaxHold()
{
    maxHold = floorDb;
    showMaxHold();
}

//==============================================================================
void VUMeterComponent::timerCallback()
{
    // Gathered over all channels and acted on after the loop, so a reset wins over a maximum
    // raised in the same tick.
    bool resetDue = false;

    for (size_t i = 0; i < (size_t) numChannels; ++i)
    {
        const auto old = levelDb[i];
        const auto oldPeak = peakDb[i];
        // Silence converts to JUCE's -100 dB default and is lifted to -30 dB here.
        const auto d = juce::jmax (juce::Decibels::gainToDecibels (polledLevel (i)), floorDb);

        levelDb[i] = d;
        peakDb[i] = d;

        // The release starts from the old level alone, so a falling bar does not jump to the new
        // one. A rise keeps the polled level set above.
        if (old > d)
            levelDb[i] = vuMeterRules::releasedLevelDb (old);

        // A peak that fell below the floor is set back to the polled level on the next tick, since
        // that is never under -30 dB. One fall through the floor therefore asks for one reset.
        if (d < oldPeak)
        {
            peakDb[i] = vuMeterRules::fallenPeakDb (oldPeak);

            if (! (peakDb[i] > floorDb))
                resetDue = true;
        }

        // The maximum follows the bar as shown, not the peak line.
        if (levelDb[i] > maxHold)
        {
            maxHold = levelDb[i];
            showMaxHold();
        }
    }

    // The button is polled, so holding it down resets the maximum on each tick.
    if (maxHoldLabel.isMouseButtonDown() || resetDue)
        resetMaxHold();

    repaint();
}

void VUMeterComponent::paint (juce::Graphics& g)
{
    const auto width = (double) getWidth();
    const auto scale = meterScale();
    const auto h = scale.height;
    const auto px = scale.pixelsPerDb();
    const auto barGradient = vuMeterRules::barGradient (h);

    g.fillAll (juce::Colour (meterColours::background));
    // Moves y = 0 to below the label row, where meterScale starts; without this shift the bars
    // would sit 20 pixels too high.
    g.setOrigin (0, labelHeight);

    g.setGradientFill (vuMeterRules::fadedBackground (h));
    g.fillAll();

    g.setColour (juce::Colour (meterColours::white));
    g.fillRect (juce::Rectangle<double> (0.0, scale.yOf (0.0), width, 1.0).toFloat());

    // A meter without channels draws no bars (and divides by nothing).
    if (numChannels == 0)
        return;

    // Spacing may be fractional: a width of 100 for 8 channels gives 12.5, so bars are 10.5 wide
    // and start at 1, 13.5 and so on.
    const auto barSpacing = (double) (float) (width / numChannels);
    const auto barWidth = barSpacing - 2.0;

    for (size_t i = 0; i < (size_t) numChannels; ++i)
    {
        const auto x = (double) i * barSpacing + 1.0;

        if (polledClip (i))
        {
            g.setColour (juce::Colour (meterColours::red));
            g.fillRect (juce::Rectangle<double> (x, 0.0, barWidth, 6.0).toFloat());
        }

        // Set again for each channel because a clip mark leaves the colour red. The peak line
        // below uses the same gradient.
        g.setGradientFill (barGradient);
        // The 30.0 must match floorDb. With 360 pixels for 36 dB, a level of -12 dB gives a bar
        // 180 high.
        const auto barHeight = (30.0 + levelDb[i]) * px;

        // A bar released below the floor has no height left to draw.
        if (barHeight > 0.0)
            g.fillRect (juce::Rectangle<double> (x, h - barHeight, barWidth, barHeight).toFloat());

        g.fillRect (juce::Rectangle<double> (x, scale.yOf (peakDb[i]), barWidth, 1.0).toFloat());
    }
}

void VUMeterComponent::resized()
{
    meterArea = getLocalBounds();
    // removeFromTop returns the label row and also cuts it from meterArea, leaving the area that
    // meterScale measures.
    maxHoldLabel.setBounds (meterArea.removeFromTop (labelHeight));
}

MeterScale VUMeterComponent::meterScale() const noexcept
{
    return { (double) meterArea.getHeight(), std::abs (topDb), std::abs (floorDb) };
}

//==============================================================================
double VUMeterComponent::polledLevel (size_t channel) const
{
    return meterIndex == 0 ? processor.inputLevel[channel].get() : processor.outputLevel[channel].get();
}

bool VUMeterComponent::polledClip (size_t channel) const
{
    return meterIndex == 0 ? processor.inputClip[channel].get() : processor.outputClip[channel].get();
}

void VUMeterComponent::showMaxHold()
{
    maxHoldLabel.setColour (juce::Label::textColourId, vuMeterRules::maxHoldTextColour (maxHold));
    // The label is only a display here, so its listeners are not told of the new text.
    maxHoldLabel.setText (vuMeterRules::maxHoldText (maxHold), juce::dontSendNotification);
}

} // namespace velmora
