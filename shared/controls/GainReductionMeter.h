#pragma once

#include "GainReductionRules.h"
#include "MeterColours.h"
#include "MeterScale.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace velmora
{

/** The gain the processor's gain stage applied in its last block, as a bar
    hanging from the 0 dB line and coloured by the reduction, with a white
    hold line, ticks at -3, -6, -9 and -12 dB, and a red mark per input channel
    that clipped after the gain stage.

    Polls meterGain every 33 ms and reads postGainClip while painting; the
    input channel count is taken once. It writes nothing in P.
*/
template <class P>
class GainReductionMeter : public juce::Component,
                           public juce::Timer
{
public:
    static constexpr int maxChannels = 8;

    GainReductionMeter (P& processorToMeter, double minDb, double maxDb)
        : numChannels (juce::jlimit (0, maxChannels, processorToMeter.getTotalNumInputChannels())),
          processor (processorToMeter),
          maxGain (juce::Decibels::decibelsToGain (maxDb)),
          minGain (juce::Decibels::decibelsToGain (minDb))
    {
        setOpaque (true);
        startTimer (33);
    }

    ~GainReductionMeter() override
    {
        stopTimer();
    }

    //==============================================================================
    void timerCallback() override
    {
        previousGain = displayedGain;

        auto t = processor.meterGain.get();

        if (! (t >= minGain))   // also a gain that does not compare
            t = minGain;

        displayedGain = gainReductionRules::follow (t, previousGain, gainReductionRules::barRecovery);
        valueChanged = ! (previousGain == t);

        previousHold = holdGain;
        holdGain = gainReductionRules::follow (t, previousHold, gainReductionRules::holdRecovery);

        repaint();
    }

    void paint (juce::Graphics& g) override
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
            const auto y = scale.yOf (tick.decibels);
            g.setColour (juce::Colour (tick.colour));
            g.fillRect (juce::Rectangle<double> (0.0, y, 8.0, 1.0).toFloat());
            g.fillRect (juce::Rectangle<double> (width - 8.0, y, 8.0, 1.0).toFloat());
        }

        // Still in the last tick's red.
        if (numChannels > 0)
        {
            const auto markSpacing = (int) (width / numChannels);

            for (int i = 0; i < numChannels; ++i)
                if (processor.postGainClip[(size_t) i].get())
                    g.fillRect (juce::Rectangle<int> (1 + i * markSpacing, 0, markSpacing - 2, 6));
        }
    }

    //==============================================================================
    double getDisplayedGain() const noexcept    { return displayedGain; }
    double getHoldGain() const noexcept         { return holdGain; }
    bool hasValueChanged() const noexcept       { return valueChanged; }
    int getNumChannels() const noexcept         { return numChannels; }

    /** The scale over the meter's height, from minDb to maxDb. */
    MeterScale meterScale() const noexcept
    {
        using juce::Decibels;
        return { (double) getHeight(),
                 std::abs (Decibels::gainToDecibels (maxGain)),
                 std::abs (Decibels::gainToDecibels (minGain)) };
    }

private:
    //==============================================================================
    const int numChannels;
    P& processor;
    const double maxGain;
    const double minGain;
    double displayedGain = 1.0;
    double previousGain = 1.0;
    double holdGain = 1.0;
    double previousHold = 1.0;
    bool valueChanged = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GainReductionMeter)
};

} // namespace velmora
