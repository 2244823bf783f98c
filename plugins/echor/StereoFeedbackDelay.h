#pragma once

#include "dsp/PerPrecision.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cmath>

/** One side's values for the current block and its place in its ring. */
struct DelayChannelState
{
    juce::String id, name;
    int writeIndex = 0;         // read and write position, carried from block to block
    int delaySamples = 22050;   // the delay in samples, 1 to the ring's length
    float wetGain = 1.0f;       // gain of the delayed signal in the output
    float dryGain = 1.0f;       // gain of the input in the output
    float cutoffHz = 20.0f;     // feedback low-pass cut-off
    float feedback = 1.0f;      // share of the low-passed echo written back into the ring
};

/** One side's parameter values for a block, in the parameters' own units. */
struct DelaySideSettings
{
    float wetDry;           // 0 wet only, 0.5 both at full level, 1 dry only
    float lowPassKHz;
    float feedback;
    float delayMs;
};

/** Echor's two independent delay lines: per side a ring of 1.5 s, read and
    written at one position, whose echo goes to the output unfiltered and back
    into the ring through a state-variable low-pass (topology-preserving,
    trapezoidal, Q = 1) computed in double in both precisions.

    Only the ring of the precision prepared last is sized; the other stays a
    single sample.

    The loop keeps its sound, including its growth where the feedback times the
    low-pass peak (2 / sqrt 3 near 0.7 of the cut-off) exceeds 1, but what is
    written back into a ring is bounded to ±ringLimit, and a sample that is not
    a finite number (a NaN or infinite input) is written as silence: ring and
    output never overflow, and one bad input cannot poison the loop for good.
*/
class StereoFeedbackDelay
{
public:
    static constexpr int numSides = 2;
    static constexpr double ringSeconds = 1.5;

    /** The first delay length below which shortening a side clears its ring
        from the new length on; it only ever falls from here.
    */
    static constexpr int initialShortestDelay = 22050;

    /** The largest magnitude written back into a ring (+24 dBFS): above
        anything a full-scale input at the highest input gain builds up with
        its echoes, so only a loop that keeps growing ever meets it.
    */
    static constexpr double ringLimit = 16.0;

    StereoFeedbackDelay();

    /** Sizes the ring of the given precision to int(1.5 × sample rate) samples
        (at least one) per side, shrinks the other to one sample, and resets.
    */
    void prepare (double sampleRate, bool doublePrecision);

    /** Clears the ring of the prepared precision and both filter states, and
        puts both write positions back to 0. The shortest delay stays.
    */
    void reset() noexcept;

    template <typename Sample>
    bool isPreparedFor() const noexcept     { return rings.isPrepared<Sample>(); }

    /** Takes a side's values for the next block. A value that is not a finite
        number leaves the one from the last block in place.
    */
    void setSide (int side, const DelaySideSettings& settings, double sampleRate) noexcept;

    /** Runs both sides over the block in place (channel 0 left, 1 right); a
        channel beyond the buffer is skipped. The block's precision must be the
        prepared one.
    */
    template <typename Sample>
    void process (juce::AudioBuffer<Sample>& buffer, double sampleRate) noexcept;

    //==============================================================================
    const DelayChannelState& side (int index) const noexcept    { return delayChannels[(size_t) index]; }
    int getShortestDelaySamples() const noexcept                { return shortestDelaySamples; }
    int getRingLength() const noexcept                          { return ringLength; }

    template <typename Sample>
    const juce::AudioBuffer<Sample>& getRings() const noexcept  { return rings.get<Sample>(); }

    /** The ring length for a sample rate: int(1.5 × rate), at least one sample. */
    static int ringLengthFor (double sampleRate) noexcept;

    /** What is written back into a ring for a computed value. */
    template <typename Sample>
    static Sample limitRingSample (Sample value) noexcept
    {
        constexpr auto limit = (Sample) ringLimit;

        if (std::abs (value) <= limit)
            return value;

        return std::isfinite (value) ? std::copysign (limit, value) : Sample (0);
    }

private:
    struct LowPassState
    {
        double s1 = 0.0, s2 = 0.0;
    };

    std::array<DelayChannelState, numSides> delayChannels;
    velmora::PerPrecision<juce::AudioBuffer> rings;
    int ringLength = 1;
    int shortestDelaySamples = initialShortestDelay;
    std::array<LowPassState, numSides> lowPassState;
};
