#include "SideChain.h"

namespace velmora
{

template <typename Sample>
void SideChain::setCoefficients (double sampleRate, double cutOffHz)
{
    using Design = juce::dsp::IIR::ArrayCoefficients<Sample>;

    // Below Nyquist, or a low sample rate would give an unstable filter.
    const auto frequency = (Sample) limitBelowNyquist (cutOffHz, sampleRate);
    const auto rate = (double) (Sample) sampleRate;

    auto& filters = channels.get<Sample>().filters;

    if (response == Response::highPass)
        filters.setCoefficients (Design::makeHighPass (rate, frequency));
    else
        filters.setCoefficients (Design::makeLowPass (rate, frequency));
}

void SideChain::prepare (bool doublePrecision, int numChannels, int maximumBlockSize,
                         double sampleRate, double cutOffHz)
{
    auto prepareSet = [&] (auto& set)
    {
        using Sample = typename std::decay_t<decltype (set.buffer)>::SampleType;

        set.capacity = juce::jmax (1, maximumBlockSize);
        set.buffer.setSize (capturedChannels, set.capacity, false, false, true);
        setCoefficients<Sample> (sampleRate, cutOffHz);
        set.filters.prepare (numChannels);
    };

    channels.prepare (doublePrecision, prepareSet);
    auto shrink = [] (auto& set)
    {
        set.buffer.setSize (1, 1);
        set.capacity = 1;
    };

    if (doublePrecision)
        shrink (channels.get<float>());
    else
        shrink (channels.get<double>());
}

void SideChain::reset()
{
    channels.forPrepared ([] (auto& set)
    {
        set.filters.reset();
        set.buffer.clear();
    });
}

template <typename Sample>
void SideChain::filter (double sampleRate, double cutOffHz)
{
    auto& set = channels.get<Sample>();
    const auto numSamples = set.buffer.getNumSamples();

    // An empty block has nothing to filter (and no block to make of it).
    if (sampleRate <= 0.0 || numSamples == 0)
        return;

    setCoefficients<Sample> (sampleRate, cutOffHz);

    for (int ch = 0; ch < set.buffer.getNumChannels(); ++ch)
    {
        if (ch >= set.filters.size())
            set.buffer.clear (ch, 0, numSamples);
        else
            set.filters.process (ch, set.buffer.getWritePointer (ch), numSamples);
    }
}

template <typename Sample>
double SideChain::loudestLevel (int numChannels, bool peakMode) const
{
    const auto& buffer = channels.get<Sample>().buffer;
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
