#include "SideChain.h"

namespace velmora
{

template <typename Sample>
void SideChain::setCoefficients (double sampleRate, double cutOffHz)
{
    using Array = juce::dsp::IIR::ArrayCoefficients<Sample>;

    // Below Nyquist, or a low sample rate would give an unstable filter.
    const auto frequency = (Sample) juce::jmin (cutOffHz, 0.49 * sampleRate);
    const auto rate = (double) (Sample) sampleRate;

    auto& coefficients = *channelsFor<Sample>().coefficients;

    if (response == Response::highPass)
        coefficients = Array::makeHighPass (rate, frequency);
    else
        coefficients = Array::makeLowPass (rate, frequency);
}

template <typename Sample>
void SideChain::prepareChannels (int numChannels, int maximumBlockSize, double sampleRate, double cutOffHz)
{
    auto& set = channelsFor<Sample>();

    set.buffer.setSize (2, juce::jmax (1, maximumBlockSize), false, false, true);

    // An order-2 set before the filters are sized, so they never resize while processing.
    setCoefficients<Sample> (sampleRate, cutOffHz);

    set.filters.removeRange (numChannels, set.filters.size());

    while (set.filters.size() < numChannels)
        set.filters.add (new juce::dsp::IIR::Filter<Sample> (set.coefficients));

    for (auto* f : set.filters)
        f->reset();
}

void SideChain::prepare (bool doublePrecision, int numChannels, int maximumBlockSize,
                         double sampleRate, double cutOffHz)
{
    usingDoublePrecision = doublePrecision;

    if (doublePrecision)
    {
        floatChannels.buffer.setSize (1, 1);
        prepareChannels<double> (numChannels, maximumBlockSize, sampleRate, cutOffHz);
    }
    else
    {
        doubleChannels.buffer.setSize (1, 1);
        prepareChannels<float> (numChannels, maximumBlockSize, sampleRate, cutOffHz);
    }
}

void SideChain::reset()
{
    auto resetSet = [] (auto& set)
    {
        for (auto* f : set.filters)
            f->reset();

        set.buffer.clear();
    };

    if (usingDoublePrecision)
        resetSet (doubleChannels);
    else
        resetSet (floatChannels);
}

template <typename Sample>
void SideChain::filter (double sampleRate, double cutOffHz)
{
    if (sampleRate <= 0.0)
        return;

    setCoefficients<Sample> (sampleRate, cutOffHz);

    auto& set = channelsFor<Sample>();
    const auto numSamples = set.buffer.getNumSamples();
    juce::dsp::AudioBlock<Sample> block (set.buffer);

    for (int ch = 0; ch < set.buffer.getNumChannels(); ++ch)
    {
        if (ch >= set.filters.size())
        {
            set.buffer.clear (ch, 0, numSamples);
            continue;
        }

        auto channelBlock = block.getSingleChannelBlock ((size_t) ch);
        auto& channelFilter = *set.filters.getUnchecked (ch);
        channelFilter.process (juce::dsp::ProcessContextReplacing<Sample> (channelBlock));

        if (numSamples > 0 && ! std::isfinite (set.buffer.getSample (ch, numSamples - 1)))
            channelFilter.reset();
    }
}

template <typename Sample>
double SideChain::loudestLevel (int numChannels, bool peakMode) const
{
    const auto& buffer = channelsFor<Sample>().buffer;
    const auto numSamples = buffer.getNumSamples();
    auto level = 0.0;

    for (int ch = 0; ch < juce::jmin (numChannels, buffer.getNumChannels()); ++ch)
        level = juce::jmax (level, peakMode ? (double) buffer.getMagnitude (ch, 0, numSamples)
                                            : (double) buffer.getRMSLevel (ch, 0, numSamples));

    return level;
}

template void SideChain::filter<float> (double, double);
template void SideChain::filter<double> (double, double);
template double SideChain::loudestLevel<float> (int, bool) const;
template double SideChain::loudestLevel<double> (int, bool) const;

} // namespace velmora
