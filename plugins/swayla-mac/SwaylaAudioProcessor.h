#pragma once

#include "OnePoleSection.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

namespace swaylamac
{

/** The earlier Mac edition of the panner, a program of its own on JUCE alone.
    It copies its mono input to both outputs and pans with delays: by "Pan
    Delay" one channel is delayed by up to 10 ms and attenuated down to half;
    a "depth" tap, delayed by up to 40 ms by "Pan Depth", halved, low-passed
    and high-passed at 300 Hz, is added to each channel. Its state is a small
    XML element.

    Its two parameters are index-based: parameter 0 is "Pan Delay", 1 is "Pan
    Depth", both normalised values from 0 to 1 (SwaylaParameter).
*/
class SwaylaAudioProcessor final : public juce::AudioProcessor
{
public:
    SwaylaAudioProcessor();
    ~SwaylaAudioProcessor() override;

    enum ParameterIndex
    {
        panDelayIndex = 0,      // 0..1 maps to 0..20 on the fader, 0.5 (10) is the centre
        panDepthIndex = 1       // 0..1 maps to 0..40 ms of depth delay
    };

    static constexpr int minimumDelayLineLength = 5760;     // 40 ms up to 144 kHz
    static constexpr double longestDelayMs = 40.0;

    /** Samples per delay line for a sample rate: enough for the longest tap,
        and never fewer than 5760.
    */
    static int delayLineLengthFor (double sampleRate) noexcept;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void reset() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    double getTailLengthSeconds() const override                    { return 0.0; }
    bool acceptsMidi() const override                               { return false; }
    bool producesMidi() const override                              { return false; }

    bool hasEditor() const override                                 { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override                                   { return 1; }
    int getCurrentProgram() override                                { return 0; }
    void setCurrentProgram (int) override                           {}
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override      {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    /** The normalised values; any thread may read them. */
    double getPanDelay() const noexcept                             { return panDelay.load(); }
    double getPanDepth() const noexcept                             { return panDepth.load(); }

    /** The parameter a host sees at an index (0 or 1). */
    juce::AudioProcessorParameter& getParameterAt (ParameterIndex index) const;

    /** Samples in each delay line since the last prepareToPlay. */
    int getDelayLineLength() const noexcept                         { return delayLineLength; }

private:
    std::atomic<double> panDelay { 0.5 };
    std::atomic<double> panDepth { 0.0 };

    // Held while a save reads the two values and while a restore stores them,
    // and across nothing else: hosts set them one at a time without it.
    juce::CriticalSection stateLock;

    juce::AudioBuffer<float> delayLine { 2, minimumDelayLineLength };
    int delayLineLength = minimumDelayLineLength;
    std::array<int, 2> readPosition {}, writePosition {};
    std::array<int, 2> depthReadPosition {}, depthWritePosition {};
    std::array<OnePoleSection, 2> lowPassSections, highPassSections;

    static_assert (std::atomic<double>::is_always_lock_free, "the audio thread reads the values without a lock");

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwaylaAudioProcessor)
};

} // namespace swaylamac
