#pragma once

#include "HostPosition.h"
#include "StereoFeedbackDelay.h"

#include "dsp/PublishedRecord.h"
#include "frame/ProductProcessor.h"

/** The stereo delay: per side a delay line of 1 to 1500 ms with feedback
    through a low-pass and a wet/dry balance, between an input and an output
    gain. Its own "bypass" clears the delay and leaves the audio untouched.

    Every block hands the host's transport to the editor's tempo display,
    which makes the note-value delay times follow the host's tempo.
*/
class EchorAudioProcessor final : public velmora::ProductProcessor<EchorAudioProcessor>
{
public:
    EchorAudioProcessor();
    ~EchorAudioProcessor() override;

    static constexpr const char* inputGainId = "inputgain";
    static constexpr const char* wetDryLeftId = "wetdrylevelleft";
    static constexpr const char* wetDryRightId = "wetdrylevelright";
    static constexpr const char* lowPassLeftId = "lowpassleft";
    static constexpr const char* lowPassRightId = "lowpassright";
    static constexpr const char* feedbackLeftId = "feedbackleft";
    static constexpr const char* feedbackRightId = "feedbackright";
    static constexpr const char* delayTimeLeftId = "delaytimeleft";
    static constexpr const char* delayTimeRightId = "delaytimeright";
    static constexpr const char* outputGainId = "outputgain";
    static constexpr const char* bypassId = "bypass";

    //==============================================================================
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void reset() override;
    juce::AudioProcessorEditor* createEditor() override;

    /** How long the echoes last after the input stops at the current settings
        (see EchoTail.h): a host that asks again after a change gets the new
        figure. Infinity where a loop does not decay, and where the figure in
        samples would pass what a host can count (a 32-bit count); 0 while the
        product's own bypass is on. Lock-free, for any thread.
    */
    double getTailLengthSeconds() const override;

    /** The host's position of the latest block, for the tempo display. Message
        thread only (the one reader of the hand-over); before the first block
        the default position (120 bpm, 4/4, stopped).
    */
    hostPosition::Record readHostPosition() noexcept    { return positionInfo.read(); }

    /** The two delay lines, for the tests and the benchmarks: audio thread state. */
    const StereoFeedbackDelay& getDelay() const noexcept    { return delay; }

private:
    friend class velmora::ProductProcessor<EchorAudioProcessor>;

    template <typename Sample>
    void processSamples (juce::AudioBuffer<Sample>& buffer);

    template <typename Sample>
    void applyGainToChannels (juce::AudioBuffer<Sample>& buffer, float gain, float& lastGain) noexcept;

    DelaySideSettings sideSettings (int side) const noexcept;

    //==============================================================================
    // Written whole by the audio thread in every block, read by the display:
    // neither side ever waits for the other, and no record is read torn.
    velmora::PublishedRecord<hostPosition::Record> positionInfo;
    StereoFeedbackDelay delay;

    // A gain that is not a finite number keeps the last one applied.
    float lastInputGain = 1.0f, lastOutputGain = 1.0f;

    std::atomic<float>* const inputGainValue;
    std::atomic<float>* const wetDryValue[2];
    std::atomic<float>* const lowPassValue[2];
    std::atomic<float>* const feedbackValue[2];
    std::atomic<float>* const delayTimeValue[2];
    std::atomic<float>* const outputGainValue;
    std::atomic<float>* const bypassValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EchorAudioProcessor)
};
