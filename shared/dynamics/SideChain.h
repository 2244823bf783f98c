#pragma once

#include "../dsp/PerPrecision.h"
#include "../dsp/SharedCoefficientFilters.h"

namespace velmora
{

/** A copy of each incoming block, filtered per channel by a second-order
    Butterworth filter, on which a dynamics product detects its level.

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

    /** Copies the block for detection. A block longer than the host
        announced, or in the precision it did not prepare, is measured over
        the part that fits what prepare() sized: the audio thread never
        allocates.
    */
    template <typename Sample>
    void capture (const juce::AudioBuffer<Sample>& block)
    {
        auto& set = channels.get<Sample>();
        const auto numChannels = juce::jmin (block.getNumChannels(), capturedChannels);
        const auto numSamples = juce::jmin (block.getNumSamples(), set.capacity);

        set.buffer.setSize (numChannels, numSamples, false, false, true);

        for (int ch = 0; ch < numChannels; ++ch)
            set.buffer.copyFrom (ch, 0, block, ch, 0, numSamples);
    }

    /** Filters the captured block in place at the given cut-off, limited below
        the Nyquist frequency. A channel without a filter is left silent; a
        filter knocked off by a non-finite input starts again from silence.
    */
    template <typename Sample>
    void filter (double sampleRate, double cutOffHz);

    /** The largest level, peak or RMS, over the first numChannels channels. */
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

    /** The channels a capture keeps (the dynamics products are mono or stereo). */
    static constexpr int capturedChannels = 2;

    template <typename Sample>
    const Channels<Sample>& channelsFor() const noexcept    { return channels.get<Sample>(); }

private:
    template <typename Sample>
    void setCoefficients (double sampleRate, double cutOffHz);

    const Response response;
    PerPrecision<Channels> channels;
};

} // namespace velmora
