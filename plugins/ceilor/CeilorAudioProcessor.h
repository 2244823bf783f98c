#pragma once

#include "dynamics/DynamicsProcessor.h"

/** The limiter: once the loudest input channel rises above the threshold, the
    block's gain falls linearly with the excess, with no smoothing over earlier
    blocks, behind a steeper clip guard than the rest of the family.
*/
class CeilorAudioProcessor final : public velmora::DynamicsProcessor<CeilorAudioProcessor>
{
public:
    CeilorAudioProcessor();
    ~CeilorAudioProcessor() override;

    juce::AudioProcessorEditor* createEditor() override;

    //==============================================================================
    /** 1.0 up to the threshold, then 0.4 less for every unit of level above it. */
    static double rawGain (double level, double threshold) noexcept;

private:
    friend class velmora::DynamicsProcessor<CeilorAudioProcessor>;

    // The automation timer, from prepareToPlay to releaseResources.
    static constexpr int timerPeriodMs = 10;

    // A steeper guard; reset keeps the gains, so a restart ramps from the last one.
    static constexpr double clipGuardFactor = 0.44444444444;
    static constexpr velmora::HistoryOnReset historyOnReset = velmora::HistoryOnReset::keepAll;

    double computeGain (double detectorLevel);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CeilorAudioProcessor)
};
