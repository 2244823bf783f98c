#pragma once

#include "AnalysisFrame.h"

#include "dsp/FrameHandOff.h"
#include "frame/ProductProcessor.h"

#include <juce_dsp/juce_dsp.h>

/** The spectrum analyser. Audio passes through unchanged; the samples are
    collected in a two-row FIFO, and every full FIFO of 4096 samples is handed
    to the editor as one frame, which the editor transforms and draws on the
    message thread.

    The frame changes hands through one ready flag (FrameHandOff): while it is
    clear the frame belongs to the audio thread, while it is set to the editor.
    A FIFO that fills while the last frame still waits is dropped.
*/
class ScopioAudioProcessor final : public velmora::ProductProcessor<ScopioAudioProcessor>
{
public:
    ScopioAudioProcessor();
    ~ScopioAudioProcessor() override;

    static constexpr const char* bypassId = "bypass";
    static constexpr const char* responseId = "response";
    static constexpr const char* bandLimitMinId = "bandlimitmin";
    static constexpr const char* bandLimitMaxId = "bandlimitmax";
    static constexpr const char* weightingId = "weighting";
    static constexpr const char* plus3dbId = "plus3db";

    /** The window scale kept in the saved state: a root property and an
        empty child of this type after the parameters.
    */
    static constexpr const char* pluginScaleId = "pluginScale";

    static constexpr int fifoSize = scopio::fftSize;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;

    /** Clears the FIFO, and the frame unless the editor owns it: a waiting
        frame is the editor's until it has been analysed.
    */
    void reset() override;

    juce::AudioProcessorEditor* createEditor() override;

    //==============================================================================
    /** Appends one sample pair; the first push after the FIFO filled hands
        the full FIFO over (or drops it while the last frame still waits) and
        is itself stored at position 0.
    */
    void pushSample (float left, float right) noexcept;

    /** True while a frame waits for the editor. */
    bool nextFrameReady() const noexcept                { return frameHandOff.isWaiting(); }

    int getFifoIndex() const noexcept                   { return fifoIndex; }
    float getFifoSample (int channel, int index) const  { return fifo[(size_t) channel][(size_t) index]; }

    //==============================================================================
    /** The transform of the editor's analysis (stateless once made). */
    const juce::dsp::FFT forwardFFT { scopio::fftOrder };

    /** The frames the audio thread hands to the editor: take() a waiting
        frame on the message thread and transform it in place.
    */
    velmora::FrameHandOff<scopio::AnalysisFrame> frameHandOff;

    juce::ValueTree pluginScaleTree { pluginScaleId };

private:
    friend class velmora::ProductProcessor<ScopioAudioProcessor>;

    template <typename Sample>
    void processSamples (juce::AudioBuffer<Sample>& buffer);

    /** Step 1 of a push into a full FIFO: hand it over unless a frame waits,
        and start again at position 0.
    */
    void handOverFullFifo() noexcept;

    std::array<std::array<float, (size_t) fifoSize>, scopio::numFrameChannels> fifo {};
    int fifoIndex = 0;

    std::atomic<float>* const bypassValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScopioAudioProcessor)
};
