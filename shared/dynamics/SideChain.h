#pragma once

#include "../dsp/ChannelLevel.h"
#include "../dsp/PerPrecision.h"
#include "../dsp/SharedCoefficientFilters.h"

namespace velmora
{

/** The incoming block, filtered per channel by a second-order Butterworth
    filter, on which a dynamics product detects its level.

    The filtering happens in the pass that reads the block as it comes in:
    each channel's run takes every sample before the input gain, filters it,
    keeps it in the side chain's buffer (where it can be inspected) and, for
    an RMS level, sums its square. A channel's level is its peak or its RMS
    level, as the product's mode asks.

    It holds one buffer and one filter set per precision; the filters of a set
    share one coefficients object whose values are replaced in place each
    block, so a change of cut-off reaches every channel at once and nothing is
    allocated on the audio thread.
*/
class SideChain
{
public:
    enum class Response { highPass, lowPass };

    explicit SideChain (Response filterResponse) noexcept : response (filterResponse) {}

    /** Sizes the active precision's buffer and filters; the other precision's
        buffer shrinks to one sample. The filters start from the coefficients
        for the given cut-off.
    */
    void prepare (bool doublePrecision, int numChannels, int maximumBlockSize,
                  double sampleRate, double cutOffHz);

    /** Clears the active precision's filter states and buffer. */
    void reset();

    /** The part of a block the side chain takes. */
    struct Extent
    {
        int numChannels = 0;    // channels with a filter, from channel 0
        int numSamples = 0;     // samples of each, from sample 0
    };

    /** Starts a block: the coefficients for the cut-off (limited below the
        Nyquist frequency), and the part of the block that fits what prepare()
        sized, so that the audio thread never allocates. Up to two channels
        are kept; one without a filter stays silent. Without a sample rate the
        block is measured unfiltered.
    */
    template <typename Sample>
    Extent startBlock (int numChannels, int numSamples, double sampleRate, double cutOffHz)
    {
        auto& set = channels.get<Sample>();
        keptChannels = juce::jmax (0, juce::jmin (numChannels, capturedChannels));
        keptSamples = juce::jmax (0, juce::jmin (numSamples, set.capacity));
        set.buffer.setSize (keptChannels, keptSamples, false, false, true);
        levels = {};

        // Not "sampleRate > 0": a rate that is not a number still filters,
        // into a level that is not one, which the detector takes as silence.
        filtering = ! (sampleRate <= 0.0);

        if (filtering && keptSamples > 0)
            setCoefficients<Sample> (sampleRate, cutOffHz);

        const auto filtered = juce::jmin (keptChannels, set.filters.size());

        for (int ch = filtered; ch < keptChannels; ++ch)
            set.buffer.clear (ch, 0, keptSamples);

        return { filtered, keptSamples };
    }

    /** One channel's run through a block: see() each incoming sample, in order. */
    template <typename Sample, bool peakMode>
    class ChannelRun
    {
    public:
        void see (Sample input) noexcept
        {
            const auto output = filter.step (input);
            *kept++ = output;

            if constexpr (! peakMode)
                squares.add (output);
        }

    private:
        friend class SideChain;

        ChannelRun (typename SharedCoefficientFilters<Sample>::Run filterToRun, Sample* keptSamples) noexcept
            : filter (filterToRun), kept (keptSamples)
        {
        }

        typename SharedCoefficientFilters<Sample>::Run filter;
        Sample* kept;
        SquareSum<Sample> squares;
    };

    template <typename Sample, bool peakMode>
    ChannelRun<Sample, peakMode> startChannel (int channel) noexcept
    {
        auto& set = channels.get<Sample>();

        return { filtering ? set.filters.start (channel) : SharedCoefficientFilters<Sample>::Run::passThrough(),
                 set.buffer.getWritePointer (channel) };
    }

    /** Takes the channel's filter state and level back after its run (a copy,
        so that the run itself stays in registers while it runs).
    */
    template <typename Sample, bool peakMode>
    void finishChannel (int channel, ChannelRun<Sample, peakMode> run) noexcept
    {
        auto& set = channels.get<Sample>();
        levels[(size_t) channel] = peakMode ? (double) magnitudeOf (set.buffer.getReadPointer (channel), keptSamples)
                                            : run.squares.rms (keptSamples);

        if (filtering && keptSamples > 0)
            set.filters.finish (channel, run.filter, set.buffer.getSample (channel, keptSamples - 1));
    }

    /** The largest level of the last block over its first numChannels channels
        (0 with none): what the detector reads.
    */
    double loudestLevel (int numChannels) const noexcept
    {
        auto level = 0.0;

        for (int ch = 0; ch < juce::jmin (numChannels, keptChannels); ++ch)
            level = juce::jmax (level, levels[(size_t) ch]);

        return level;
    }

    /** The largest level, peak or RMS, over the first numChannels channels of
        the kept block, measured again (for inspection).
    */
    template <typename Sample>
    double loudestLevel (int numChannels, bool peakMode) const;

    /** The buffer and filters of one precision. */
    template <typename Sample>
    struct Channels
    {
        juce::AudioBuffer<Sample> buffer;
        SharedCoefficientFilters<Sample> filters;
        int capacity = 0;       // samples per channel the buffer was sized for
    };

    /** The channels a block's run keeps (the dynamics products are mono or stereo). */
    static constexpr int capturedChannels = 2;

    template <typename Sample>
    const Channels<Sample>& channelsFor() const noexcept    { return channels.get<Sample>(); }

private:
    template <typename Sample>
    void setCoefficients (double sampleRate, double cutOffHz);

    const Response response;
    PerPrecision<Channels> channels;
    std::array<double, capturedChannels> levels {};
    int keptChannels = 0, keptSamples = 0;
    bool filtering = true;
};

} // namespace velmora
