#pragma once

#include "dynamics/SideChainDynamicsProcessor.h"

/** The booster: the level is detected on a low-passed copy of the block, and
    while it lies between the boost floor (12 dB below the threshold) and the
    threshold the gain rises above 1.0, the more the quieter the level. The
    new gain is averaged with the three previous ones and a constant 1.0.
*/
class ThumpaAudioProcessor final : public velmora::SideChainDynamicsProcessor<ThumpaAudioProcessor>
{
public:
    ThumpaAudioProcessor();
    ~ThumpaAudioProcessor() override;

    juce::AudioProcessorEditor* createEditor() override;

    //==============================================================================
    static constexpr const char* lowPassId = "lowpasshz";

    /** The threshold lowered by 12 dB: levels at or below it get no boost. */
    static double boostFloor (double threshold) noexcept;

    /** The boost law before smoothing: 1 + (threshold - level) / (level + threshold / 2)
        for a level strictly between the boost floor and the threshold, else 1.0.
    */
    static double rawGain (double level, double threshold) noexcept;

    /** The new current gain: a fifth of the raw gain, the three previous
        gains of an already shifted history and 1.0, so that a steady raw gain
        r settles at (r + 1) / 2.
    */
    static double smoothedGain (double rawGain, const velmora::GainHistory& history) noexcept;

private:
    friend class velmora::DynamicsProcessor<ThumpaAudioProcessor>;
    friend class velmora::SideChainDynamicsProcessor<ThumpaAudioProcessor>;

    // The automation timer, from prepareToPlay to releaseResources.
    static constexpr int timerPeriodMs = 20;

    // Outputs beyond the inputs are left as the host gave them; reset keeps the
    // current gain (the first block after a bypass ramps from it) and sends 1.0.
    static constexpr bool clearsOutputsWithoutInput = false;
    static constexpr velmora::HistoryOnReset historyOnReset = velmora::HistoryOnReset::keepCurrent;
    static constexpr float hostMeterOnReset = 1.0f;
    static constexpr velmora::SideChain::Response sideChainResponse = velmora::SideChain::Response::lowPass;

    double computeGain (double detectorLevel);

    /** "lowpasshz" is in kHz; the side chain keeps the cut-off below Nyquist. */
    double sideChainCutOffHz() const noexcept    { return (double) lowPassValue->load() * 1000.0; }

    //==============================================================================
    std::atomic<float>* const lowPassValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThumpaAudioProcessor)
};
