#pragma once

#include "filters/FilterProcessor.h"

/** The high-pass and low-pass filter pair: a trim ramped across each block,
    then a second-order high-pass and a second-order low-pass in that order,
    each with its own switch. A filter switched off is neither designed nor
    run, so it resumes from its last state when switched on again.
*/
class BandwickAudioProcessor final : public velmora::FilterProcessor<BandwickAudioProcessor, 2>
{
public:
    BandwickAudioProcessor();
    ~BandwickAudioProcessor() override;

    static constexpr const char* highPassHzId = "highpasshz";
    static constexpr const char* lowPassHzId = "lowpasshz";
    static constexpr const char* highPassQId = "higpassq";
    static constexpr const char* lowPassQId = "lowpassq";
    static constexpr const char* enableHighId = "enablehigh";
    static constexpr const char* enableLowId = "enablelow";

    static constexpr size_t highPass = 0, lowPass = 1;

    juce::AudioProcessorEditor* createEditor() override;

    /** The high-pass (section 0) or low-pass (section 1) for this block while
        it is switched on, at kHz × 1000 in single precision kept below Nyquist.
    */
    template <typename Sample>
    std::optional<velmora::FilterDesign<Sample>> designSection (size_t section, double sampleRate) const;

private:
    std::atomic<float>* const highPassHzValue;
    std::atomic<float>* const lowPassHzValue;
    std::atomic<float>* const highPassQValue;
    std::atomic<float>* const lowPassQValue;
    std::atomic<float>* const enableHighValue;
    std::atomic<float>* const enableLowValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BandwickAudioProcessor)
};
