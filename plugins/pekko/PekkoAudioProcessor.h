#pragma once

#include "filters/FilterProcessor.h"

#include <array>

/** The two-band peaking equaliser: a trim that takes effect at once, then a
    low band and a high band peak filter in series. In Mix mode a band cuts by
    its level with its Q; in Sweep mode it ignores both and boosts by +15 dB
    with a Q of 8 at its frequency, to find what to cut.
*/
class PekkoAudioProcessor final : public velmora::FilterProcessor<PekkoAudioProcessor, 2>
{
public:
    PekkoAudioProcessor();
    ~PekkoAudioProcessor() override;

    static constexpr const char* peakLowId = "peaklow";
    static constexpr const char* peakHighId = "peakhigh";
    static constexpr const char* peakHzLowId = "peakhzlow";
    static constexpr const char* peakHzHighId = "peakhzHigh";
    static constexpr const char* peakQLowId = "peakqlow";
    static constexpr const char* peakQHighId = "peakqhigh";
    static constexpr const char* mixSweepLowId = "mixsweeplow";
    static constexpr const char* mixSweepHighId = "mixsweephigh";

    static constexpr double sweepQ = 8.0;
    static const float sweepGain;                  // +15 dB, in single precision

    juce::AudioProcessorEditor* createEditor() override;

    /** Band 0 (low) or 1 (high) for this block: a peak filter at the band's
        frequency (kHz × 1000 in single precision, kept below Nyquist).
    */
    template <typename Sample>
    std::optional<velmora::FilterDesign<Sample>> designSection (size_t band, double sampleRate) const;

private:
    struct Band
    {
        std::atomic<float>* level;
        std::atomic<float>* kiloHertz;
        std::atomic<float>* q;
        std::atomic<float>* mix;
    };

    const std::array<Band, 2> bands;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PekkoAudioProcessor)
};
