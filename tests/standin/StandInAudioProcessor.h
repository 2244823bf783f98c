#pragma once

#include "frame/ProductProcessor.h"

/** A gain with a tail: mono or stereo in, stereo out. Its programs differ
    only in latency (ten samples per program), so that a host hears of a
    latency change.
*/
class StandInAudioProcessor final : public velmora::ProductProcessor<StandInAudioProcessor>
{
public:
    StandInAudioProcessor();
    ~StandInAudioProcessor() override;

    static constexpr const char* gainId = "gain";
    static constexpr const char* bypassId = "bypass";
    static constexpr double tailSeconds = 0.25;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void reset() override;
    void setCurrentProgram (int index) override;
    int getCurrentProgram() override    { return currentProgram; }
    juce::AudioProcessorEditor* createEditor() override;

private:
    friend class velmora::ProductProcessor<StandInAudioProcessor>;

    template <typename Sample>
    void processSamples (juce::AudioBuffer<Sample>& buffer);

    double previousGain = 1.0;
    int currentProgram = 0;
    std::atomic<float>* const gainValue;
    std::atomic<float>* const bypassValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandInAudioProcessor)
};
