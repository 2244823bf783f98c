#pragma once

#include "SqueezelLevelHistory.h"
#include "dynamics/DynamicsProcessor.h"

/** The compressor: the mean level of the input channels is cut above the
    threshold by a ratio-controlled law, and lifted while it falls between the
    articulation level and the threshold; the gain is averaged over four blocks.
*/
class SqueezelAudioProcessor final : public velmora::DynamicsProcessor<SqueezelAudioProcessor>
{
public:
    SqueezelAudioProcessor();
    ~SqueezelAudioProcessor() override;

    juce::AudioProcessorEditor* createEditor() override;

    //==============================================================================
    static constexpr float ratioStart = 2.0f, ratioEnd = 6.0f;

    static constexpr const char* articulateId = "articulate";
    static constexpr const char* ratioId = "ratio";
    const juce::NormalisableRange<float> ratioRange { ratioStart, ratioEnd, 0.01f, 1.0f };

    /** The gain again, for the peak indicator of the gain change meter. */
    velmora::RelaxedAtomic<double> meterPeakGain { 1.0 };

    /** V, in single precision: 3.0 at ratio 2 down to 0.1 at ratio 6; the
        larger V, the gentler the cut.
    */
    static double ratioFactor (float ratio) noexcept;

    /** The compressor law before smoothing. Above the articulation level, a
        level above the threshold, or one still falling towards it, gives
        1 - (level - threshold) / (articulationLevel * ratioFactor + level):
        a cut above the threshold, a boost below it. Anything else gives 1.0.
    */
    static double rawGain (double level, double threshold, double articulationLevel,
                           double ratioFactor, double levelTrend) noexcept;

    /** The new current gain: the mean of the raw gain and the three previous
        smoothed gains of an already shifted history.
    */
    static double smoothedGain (double rawGain, const velmora::GainHistory& history) noexcept;

    const SqueezelLevelHistory& getLevelHistory() const noexcept    { return levelHistory; }

    /** The trend of the level history found by the last block. */
    double getLevelTrend() const noexcept                           { return levelTrend; }

private:
    friend class velmora::DynamicsProcessor<SqueezelAudioProcessor>;

    // The automation timer, from prepareToPlay to releaseResources.
    static constexpr int timerPeriodMs = 20;

    void prepareDetector (double sampleRate, int)    { levelHistory.setSampleRate (sampleRate); }
    void resetDetector()                             { levelHistory.clear(); }

    template <typename Sample>
    double detectLevel (juce::AudioBuffer<Sample>& block, bool)
    {
        return detectMeanLevel (juce::jmin (getTotalNumInputChannels(), block.getNumChannels()));
    }

    /** Moves the level history on and enters this block's mean input level. */
    double detectMeanLevel (int numInputChannels);

    double computeGain (double detectorLevel);
    void publishGain (double gain);

    //==============================================================================
    SqueezelLevelHistory levelHistory;
    double levelTrend = 0.0;

    std::atomic<float>* const articulateValue;
    std::atomic<float>* const ratioValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SqueezelAudioProcessor)
};
