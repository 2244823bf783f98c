#pragma once

#include "dynamics/DynamicsProcessor.h"
#include "dynamics/SideChain.h"

/** The de-esser: the level is detected on a high-passed copy of the block and
    cut by a depth-scaled logarithmic law, averaged over five blocks.
*/
class SiboAudioProcessor final : public velmora::DynamicsProcessor<SiboAudioProcessor>
{
public:
    SiboAudioProcessor();
    ~SiboAudioProcessor() override;

    int getNumPrograms() override    { return 0; }
    juce::AudioProcessorEditor* createEditor() override;

    //==============================================================================
    const juce::String highPassId { "highpasshz" }, depthId { "depth" };
    const juce::NormalisableRange<float> depthRange { 1.0f, 10.0f, 0.01f, 1.0f };

    /** The de-esser law: 1.0 up to the threshold, then falling by 1.0 for every
        tenfold rise of the level above threshold × depthFactor.
    */
    static double rawGain (double level, double threshold, double depthFactor) noexcept;

    /** The new current gain: the mean of the raw gain and the four previous
        smoothed gains of an already shifted history.
    */
    static double smoothedGain (double rawGain, const velmora::GainHistory& history) noexcept;

    /** 1.0 at the least depth, 0.1 at the most. */
    double depthFactor() const noexcept;

    /** The side chain, for inspection. */
    const velmora::SideChain& getSideChain() const noexcept    { return sideChain; }

private:
    friend class velmora::DynamicsProcessor<SiboAudioProcessor>;

    static constexpr double clipGuardFactor = 1.0 / 3.0;
    static constexpr bool clearsOutputsWithoutInput = true;
    static constexpr velmora::HistoryOnReset historyOnReset = velmora::HistoryOnReset::resetAll;
    static constexpr float hostMeterOnReset = 0.0f;
    static constexpr bool resetsOnPrepare = true;

    void prepareDetector (double sampleRate, int maximumBlockSize);
    void resetDetector();

    template <typename Sample>
    void captureSideChain (const juce::AudioBuffer<Sample>& block)    { sideChain.capture (block); }

    template <typename Sample>
    double detectLevel (juce::AudioBuffer<Sample>& block, bool peakMode);

    double computeGain (double detectorLevel);

    double cutOffHz() const noexcept    { return (double) highPassValue->load() * 1000.0; }

    //==============================================================================
    velmora::SideChain sideChain { velmora::SideChain::Response::highPass };
    std::atomic<float>* const highPassValue;
    std::atomic<float>* const depthValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SiboAudioProcessor)
};
