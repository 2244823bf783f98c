#pragma once

#include "dsp/PerPrecision.h"
#include "dsp/SharedCoefficientFilters.h"
#include "frame/ProductProcessor.h"

#include <array>

/** The panner: mono or stereo in, always stereo out. "slider" is the output
    volume, a linear gain ramped across each block; "pan" moves the image by
    the Haas effect: the channel away from the pan is low-passed, delayed by
    up to half a millisecond and attenuated by up to 30 % (SwaylaHaasSettings),
    while the other channel passes.

    The product's sound keeps two consequences of its design: a channel keeps
    the delay of the last pan that processed it while the pan rests at the
    centre, and one low-pass state serves whichever channel is processed.
*/
class SwaylaAudioProcessor final : public velmora::ProductProcessor<SwaylaAudioProcessor>
{
public:
    SwaylaAudioProcessor();
    ~SwaylaAudioProcessor() override;

    static constexpr const char* sliderId = "slider";
    static constexpr const char* panId = "pan";
    static constexpr double tailSeconds = 0.01;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void reset() override;
    juce::AudioProcessorEditor* createEditor() override;

    /** Samples in each delay line: 10 ms and one sample at the prepared rate
        (442 at 44.1 kHz, 481 at 48 kHz); 0 until prepared.
    */
    int getDelayLength() const noexcept    { return delayLength; }

private:
    friend class velmora::ProductProcessor<SwaylaAudioProcessor>;

    template <typename Sample>
    void processSamples (juce::AudioBuffer<Sample>& buffer);

    template <typename Sample>
    void panChannel (juce::AudioBuffer<Sample>& buffer);

    /** A channel's samples through its delay line at the pan gain, each one
        through the filter before it goes in.
    */
    template <typename Sample, class Filter>
    void delayChannel (Sample* samples, int numSamples, int channel, Filter& filter,
                       double gain, Sample increment) noexcept;

    /** The filter of a pan at the centre: none. */
    template <typename Sample>
    struct Unfiltered
    {
        Sample step (Sample sample) const noexcept    { return sample; }
    };

    //==============================================================================
    velmora::PerPrecision<juce::AudioBuffer> delayLines;       // two lines of delayLength samples
    int delayLength = 0;
    double previousVolume = 1.0;                               // start of the next volume ramp
    double panGain = 1.0;                                      // start of the next pan-gain ramp
    std::array<int, 2> readIndex {}, writeIndex {};
    velmora::PerPrecision<velmora::SharedCoefficientFilters> lowPass;    // only the first filter runs

    std::atomic<float>* const sliderValue;
    std::atomic<float>* const panValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwaylaAudioProcessor)
};
