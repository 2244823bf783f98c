#include "SharedCoefficientFilters.h"

namespace velmora
{

template <typename Sample>
SharedCoefficientFilters<Sample>::SharedCoefficientFilters()
    : coefficients (new Coefficients (0, 0, 0, 1, 0, 0))    // second order: never resized later
{
}

template <typename Sample>
void SharedCoefficientFilters<Sample>::prepare (int numFilters)
{
    filters.removeRange (numFilters, filters.size());

    while (filters.size() < numFilters)
        filters.add (new Filter (coefficients));

    reset();
}

template <typename Sample>
void SharedCoefficientFilters<Sample>::reset() noexcept
{
    for (auto* filter : filters)
        filter->reset();
}

template <typename Sample>
void SharedCoefficientFilters<Sample>::process (int filterIndex, Sample* samples, int numSamples) noexcept
{
    if (! juce::isPositiveAndBelow (filterIndex, filters.size()) || numSamples <= 0)
        return;

    auto& filter = *filters.getUnchecked (filterIndex);
    Sample* channels[] = { samples };
    juce::dsp::AudioBlock<Sample> block (channels, 1, (size_t) numSamples);
    filter.process (juce::dsp::ProcessContextReplacing<Sample> (block));

    if (! std::isfinite (samples[numSamples - 1]))
        filter.reset();
}

template <typename Sample>
void SharedCoefficientFilters<Sample>::process (const juce::dsp::AudioBlock<Sample>& block) noexcept
{
    const auto numChannels = juce::jmin ((int) block.getNumChannels(), filters.size());

    for (int ch = 0; ch < numChannels; ++ch)
        process (ch, block.getChannelPointer ((size_t) ch), (int) block.getNumSamples());
}

template class SharedCoefficientFilters<float>;
template class SharedCoefficientFilters<double>;

} // namespace velmora
