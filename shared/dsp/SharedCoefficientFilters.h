#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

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

    A filter whose output stops being finite (after a NaN or infinite input)
    starts again from silence, so one bad block cannot silence it for good.
*/
template <typename Sample>
class SharedCoefficientFilters
{
public:
    using Coefficients = juce::dsp::IIR::Coefficients<Sample>;
    using Filter = juce::dsp::IIR::Filter<Sample>;
    using CoefficientArray = std::array<Sample, 6>;

    SharedCoefficientFilters();

    /** Makes numFilters filters (allocating), all reset. */
    void prepare (int numFilters);

    /** Clears every filter's state. */
    void reset() noexcept;

    int size() const noexcept                               { return filters.size(); }

    /** Replaces the shared values with a second-order design such as
        juce::dsp::IIR::ArrayCoefficients::makeLowPass returns.
    */
    void setCoefficients (const CoefficientArray& values) noexcept    { *coefficients = values; }

    const Coefficients& getCoefficients() const noexcept    { return *coefficients; }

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
    juce::OwnedArray<Filter> filters;
};

} // namespace velmora
