/*
 * Runs second-order filters in place, one per channel, all reading the same coefficients. The
 * block version hands each channel to the single-channel version, which copies coefficients and
 * state into a local run, steps through the samples and stores the state back. Before prepare()
 * there are no filters, so process() changes nothing.
 */
#include "SharedCoefficientFilters.h"

namespace velmora
{

// All the feedforward values start at zero, so a filter outputs silence until setCoefficients() is
// called.
template <typename Sample>
SharedCoefficientFilters<Sample>::SharedCoefficientFilters()
    : coefficients (new Coefficients (0, 0, 0, 1, 0, 0))    // second order: never resized later
{
}

template <typename Sample>
void SharedCoefficientFilters<Sample>::prepare (int numFilters)
{
    states.resize ((size_t) juce::jmax (0, numFilters));
    reset();
}

template <typename Sample>
void SharedCoefficientFilters<Sample>::reset() noexcept
{
    for (auto& state : states)
        state = {};
}

template <typename Sample>
void SharedCoefficientFilters<Sample>::process (int filterIndex, Sample* samples, int numSamples) noexcept
{
    if (! juce::isPositiveAndBelow (filterIndex, size()) || numSamples <= 0)
        return;

    auto run = start (filterIndex);

    // Four samples a turn: a quarter of the loop's own instructions per sample.
   #pragma GCC unroll 4
    for (int i = 0; i < numSamples; ++i)
        samples[i] = run.step (samples[i]);

    // At least one sample has run here, so the index is valid.
    finish (filterIndex, run, samples[numSamples - 1]);
}

template <typename Sample>
void SharedCoefficientFilters<Sample>::process (const juce::dsp::AudioBlock<Sample>& block) noexcept
{
    const auto numChannels = juce::jmin ((int) block.getNumChannels(), size());

    for (int ch = 0; ch < numChannels; ++ch)
        process (ch, block.getChannelPointer ((size_t) ch), (int) block.getNumSamples());
}

template class SharedCoefficientFilters<float>;
template class SharedCoefficientFilters<double>;

} // namespace velmora
