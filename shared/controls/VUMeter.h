#pragma once

#include "MeterColours.h"
#include "MeterScale.h"
#include "VUMeterRules.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cmath>

namespace velmora
{

/** The input or output level meter of the dynamics editors: a bar per channel
    on a scale from -30 dB to +6 dB with a falling peak line, a red clip mark,
    a white 0 dB line, and above the bars a label holding the highest level
    since it was last reset (by a click, or when a channel's peak line falls
    through the floor).

    Polls the processor every 33 ms: inputLevel and inputClip for meter index
    0, outputLevel and outputClip otherwise. It writes nothing in P.
*/
template <class P>
class VUMeter : public juce::Component,
                public juce::Timer
{
public:
    static constexpr int maxChannels = 8;

    VUMeter (int channelCount, int indexOfMeter, P& processorToMeter)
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
        resetMaxHold();
        startTimer (33);
    }

    ~VUMeter() override
    {
        stopTimer();
    }

    void resetMaxHold()
    {
        maxHold = floorDb;
        showMaxHold();
    }

    //==============================================================================
    void timerCallback() override
    {
        bool resetDue = false;

        for (size_t i = 0; i < (size_t) numChannels; ++i)
        {
            const auto old = levelDb[i];
            const auto oldPeak = peakDb[i];
            const auto d = juce::jmax (juce::Decibels::gainToDecibels (polledLevel (i)), floorDb);

            levelDb[i] = d;
            peakDb[i] = d;

            if (old > d)
                levelDb[i] = vuMeterRules::releasedLevelDb (old);

            if (d < oldPeak)
            {
                peakDb[i] = vuMeterRules::fallenPeakDb (oldPeak);

                if (! (peakDb[i] > floorDb))
                    resetDue = true;
            }

            if (levelDb[i] > maxHold)
            {
                maxHold = levelDb[i];
                showMaxHold();
            }
        }

        if (maxHoldLabel.isMouseButtonDown() || resetDue)
            resetMaxHold();

        repaint();
    }

    void paint (juce::Graphics& g) override
    {
        const auto width = (double) getWidth();
        const auto scale = meterScale();
        const auto h = scale.height;
        const auto px = scale.pixelsPerDb();
        const auto barGradient = vuMeterRules::barGradient (h);

        g.fillAll (juce::Colour (meterColours::background));
        g.setOrigin (0, labelHeight);

        g.setGradientFill (vuMeterRules::fadedBackground (h));
        g.fillAll();

        g.setColour (juce::Colour (meterColours::white));
        g.fillRect (juce::Rectangle<double> (0.0, scale.yOf (0.0), width, 1.0).toFloat());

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

            g.setGradientFill (barGradient);
            const auto barHeight = (30.0 + levelDb[i]) * px;

            // A bar released below the floor has no height left to draw.
            if (barHeight > 0.0)
                g.fillRect (juce::Rectangle<double> (x, h - barHeight, barWidth, barHeight).toFloat());

            g.fillRect (juce::Rectangle<double> (x, scale.yOf (peakDb[i]), barWidth, 1.0).toFloat());
        }
    }

    void resized() override
    {
        meterArea = getLocalBounds();
        maxHoldLabel.setBounds (meterArea.removeFromTop (labelHeight));
    }

    //==============================================================================
    double getLevelDb (int channel) const     { return levelDb[(size_t) channel]; }
    double getPeakDb (int channel) const      { return peakDb[(size_t) channel]; }
    double getMaxHold() const noexcept        { return maxHold; }
    int getNumChannels() const noexcept       { return numChannels; }

    /** The scale of the bars over the area below the label row. */
    MeterScale meterScale() const noexcept
    {
        return { (double) meterArea.getHeight(), std::abs (topDb), std::abs (floorDb) };
    }

private:
    double polledLevel (size_t channel) const
    {
        return meterIndex == 0 ? processor.inputLevel[channel].get() : processor.outputLevel[channel].get();
    }

    bool polledClip (size_t channel) const
    {
        return meterIndex == 0 ? processor.inputClip[channel].get() : processor.outputClip[channel].get();
    }

    void showMaxHold()
    {
        maxHoldLabel.setColour (juce::Label::textColourId, vuMeterRules::maxHoldTextColour (maxHold));
        maxHoldLabel.setText (vuMeterRules::maxHoldText (maxHold), juce::dontSendNotification);
    }

    //==============================================================================
    const int numChannels;
    P& processor;
    const int meterIndex;
    const double topDb = 6.0;
    const double floorDb = -30.0;

    // +1.0 dB: a new meter starts full and falls from there.
    std::array<double, maxChannels> levelDb { 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0 };
    std::array<double, maxChannels> peakDb { 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0 };

    juce::Label maxHoldLabel { {}, {} };
    double maxHold = 0.0;
    const int labelHeight = 20;
    juce::Rectangle<int> meterArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VUMeter)
};

} // namespace velmora
