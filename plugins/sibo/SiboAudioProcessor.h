#pragma once

#include "dynamics/SideChainDynamicsProcessor.h"

/** The de-esser: the level is detected on a high-passed copy of the block and
    cut by a depth-scaled logarithmic law, averaged over five blocks.
*/
class SiboAudioProcessor final : public velmora::SideChainDynamicsProcessor<SiboAudioProcessor>
{
public:
    SiboAudioProcessor();
    ~SiboAudioProcessor() override;

    int getNumPrograms() override    { return 0; }
    juce::AudioProcessorEditor* createEditor() override;

    //==============================================================================
    static constexpr const char* highPassId = "highpasshz";
    static constexpr const char* depthId = "depth";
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

private:
    friend class velmora::DynamicsProcessor<SiboAudioProcessor>;
    friend class velmora::SideChainDynamicsProcessor<SiboAudioProcessor>;

    // The automation timer, from prepareToPlay to releaseResources.
    static constexpr int timerPeriodMs = 20;

    static constexpr velmora::SideChain::Response sideChainResponse = velmora::SideChain::Response::highPass;

    double computeGain (double detectorLevel);

    double sideChainCutOffHz() const noexcept    { return (double) highPassValue->load() * 1000.0; }

    //==============================================================================
    std::atomic<float>* const highPassValue;
    std::atomic<float>* const depthValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SiboAudioProcessor)
};
