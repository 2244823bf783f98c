/*
 * Sets up, clears and re-measures the filtered copy of the input that level detection runs on. The
 * filtering itself happens per sample in the header's channel runs, between startBlock() and
 * finishChannel(). prepare() must come first, because it fixes the capacity to which startBlock()
 * cuts each block.
 */
#include "SideChain.h"

namespace velmora
{

// Runs in prepare() and again in each filtered, non-empty block; ArrayCoefficients returns a
// std::array, so the design step needs no heap.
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

        // At least one sample, even for a maximum of 0. With 512 here, a block of 700 has its
        // first 512 samples detected.
        set.capacity = juce::jmax (1, maximumBlockSize);
        set.buffer.setSize (capturedChannels, set.capacity, false, false, true);
        setCoefficients<Sample> (sampleRate, cutOffHz);
        set.filters.prepare (numChannels);
    };

    channels.prepare (doublePrecision, prepareSet);
    // Omitting the avoid-reallocation flag lets setSize() give up the larger memory of a precision
    // used earlier.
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

    // Shared by both precisions, so loudestLevel (int) reads 0 until a channel finishes its next
    // run.
    levels = {};
}

template <typename Sample>
double SideChain::loudestLevel (int numChannels, bool peakMode) const
{
    // startBlock() resizes this buffer, so its length is the last block's kept samples, not the
    // capacity.
    const auto& buffer = channels.get<Sample>().buffer;
    const auto numSamples = buffer.getNumSamples();
    auto level = 0.0;

    for (int ch = 0; ch < juce::jmin (numChannels, buffer.getNumChannels()); ++ch)
        level = juce::jmax (level, peakMode ? (double) buffer.getMagnitude (ch, 0, numSamples)
                                            : (double) buffer.getRMSLevel (ch, 0, numSamples));

    return level;
}

// The header's startBlock() template calls setCoefficients(), whose body is only here, so both
// sample types are instantiated explicitly.
template void SideChain::setCoefficients<float> (double, double);
template void SideChain::setCoefficients<double> (double, double);
template double SideChain::loudestLevel<float> (int, bool) const;
template double SideChain::loudestLevel<double> (int, bool) const;

} // namespace velmora
