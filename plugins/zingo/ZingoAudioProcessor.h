#pragma once

#include "dynamics/DynamicsProcessor.h"

/** The peak expander: while the loudest input channel lies between the
    threshold and 0.95 the gain climbs towards 1 + (level - threshold), halving
    the distance each block; otherwise it relaxes towards 1.0 through a mean
    over the last blocks.
*/
class ZingoAudioProcessor final : public velmora::DynamicsProcessor<ZingoAudioProcessor>
{
public:
    ZingoAudioProcessor();
    ~ZingoAudioProcessor() override;

    juce::AudioProcessorEditor* createEditor() override;

    //==============================================================================
    /** Levels from here up end the expansion. */
    static constexpr double windowTop = 0.95;

    /** The new current gain from an already shifted history: inside the window
        the mean of the target 1 + (level - threshold) and the previous gain,
        outside it the mean of the three previous gains and 1.0.
    */
    static double expandedGain (double level, double threshold, const velmora::GainHistory& history) noexcept;

private:
    friend class velmora::DynamicsProcessor<ZingoAudioProcessor>;

    // The automation timer, from prepareToPlay to releaseResources.
    static constexpr int timerPeriodMs = 10;

    // The gains outlive reset and prepareToPlay, which only clears the meters.
    static constexpr velmora::HistoryOnReset historyOnReset = velmora::HistoryOnReset::keepAll;
    static constexpr bool resetsOnPrepare = false;

    double computeGain (double detectorLevel);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZingoAudioProcessor)
};
