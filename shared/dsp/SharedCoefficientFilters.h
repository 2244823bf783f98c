#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

namespace velmora
{

/** The highest frequency a second-order design is given at a sample rate:
    just below half of it, where the bilinear designs stop being valid.
*/
inline double limitBelowNyquist (double frequency, double sampleRate) noexcept
{
    return juce::jmin (frequency, 0.49 * sampleRate);
}

/** Second-order filters, one per channel, sharing one coefficients object
    whose values are replaced in place: a change of coefficients reaches every
    channel at once, and nothing is allocated once the filters exist.

    Each filter runs as JUCE's IIR::Filter does (transposed direct form II,
    its state snapped to zero near zero after every block), sample for sample
    the same. A filter whose output stops being finite (after a NaN or
    infinite input) starts again from silence, so one bad block cannot
    silence it for good.
*/
template <typename Sample>
class SharedCoefficientFilters
{
public:
    using Coefficients = juce::dsp::IIR::Coefficients<Sample>;
    using CoefficientArray = std::array<Sample, 6>;

    /** One filter's coefficients and state, held in locals by a loop that
        filters sample by sample (and can do more with each sample); finish()
        hands the state back.
    */
    class Run
    {
    public:
        Sample step (Sample input) noexcept
        {
            const auto output = (input * b0) + s1;
            s1 = (input * b1) - (output * a1) + s2;
            s2 = (input * b2) - (output * a2);
            return output;
        }

        /** A run that passes every sample as it is. */
        static Run passThrough() noexcept    { return { 1, 0, 0, 0, 0, 0, 0 }; }

    private:
        friend class SharedCoefficientFilters;

        Run (Sample c0, Sample c1, Sample c2, Sample c4, Sample c5, Sample state1, Sample state2) noexcept
            : b0 (c0), b1 (c1), b2 (c2), a1 (c4), a2 (c5), s1 (state1), s2 (state2)
        {
        }

        Sample b0, b1, b2, a1, a2, s1, s2;
    };

    SharedCoefficientFilters();

    /** Makes numFilters filters (allocating), all reset. */
    void prepare (int numFilters);

    /** Clears every filter's state. */
    void reset() noexcept;

    int size() const noexcept                               { return (int) states.size(); }

    /** Replaces the shared values with a second-order design such as
        juce::dsp::IIR::ArrayCoefficients::makeLowPass returns, normalised as
        JUCE's coefficients object normalises it (in place: nothing allocates).
    */
    void setCoefficients (const CoefficientArray& values) noexcept
    {
        const auto a0 = values[3];
        const auto a0Inverse = a0 != Sample() ? Sample (1) / a0 : Sample();
        auto* c = coefficients->getRawCoefficients();

        for (size_t i = 0, raw = 0; i < values.size(); ++i)
            if (i != 3)
                c[raw++] = values[i] * a0Inverse;
    }

    const Coefficients& getCoefficients() const noexcept    { return *coefficients; }

    /** The filter of the given index (which must exist), to run sample by sample. */
    Run start (int filterIndex) const noexcept
    {
        const auto* c = coefficients->getRawCoefficients();
        const auto& state = states[(size_t) filterIndex];
        return { c[0], c[1], c[2], c[3], c[4], state[0], state[1] };
    }

    /** Takes the state of a run back after a block whose last output was
        lastOutput (the caller does not finish a run over no samples).
    */
    void finish (int filterIndex, const Run& run, Sample lastOutput) noexcept
    {
        auto& state = states[(size_t) filterIndex];
        state = { run.s1, run.s2 };

        // As JUCE's filter leaves its state after every block.
        juce::dsp::util::snapToZero (state[0]);
        juce::dsp::util::snapToZero (state[1]);

        if (! std::isfinite (lastOutput))
            state = {};
    }

    /** Filters samples in place with the filter of the given index; an index
        without a filter leaves them as they are.
    */
    void process (int filterIndex, Sample* samples, int numSamples) noexcept;

    /** Filters each channel of the block with the filter of its index;
        channels beyond the filters are left as they are.
    */
    void process (const juce::dsp::AudioBlock<Sample>& block) noexcept;

private:
    typename Coefficients::Ptr coefficients;
    std::vector<std::array<Sample, 2>> states;
};

} // namespace velmora
