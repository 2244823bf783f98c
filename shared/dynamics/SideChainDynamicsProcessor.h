#pragma once

#include "DynamicsProcessor.h"
#include "SideChain.h"

namespace velmora
{

/** The dynamics skeleton for a product that detects its level on each block
    filtered, as it comes in before the input gain, rather than on the block.

    Besides the policy of DynamicsProcessor, the product provides:

    @code
    static constexpr SideChain::Response sideChainResponse;
    double sideChainCutOffHz() const;        // read once per block
    @endcode
*/
template <class Product>
class SideChainDynamicsProcessor : public DynamicsProcessor<Product>
{
public:
    using DynamicsProcessor<Product>::DynamicsProcessor;

    /** The side chain, for inspection. */
    const SideChain& getSideChain() const noexcept    { return sideChain; }

protected:
    friend class DynamicsProcessor<Product>;

    /** One filter per channel a block can bring: the input and output buses
        both count, so no captured channel goes without its filter.
    */
    void prepareDetector (double sampleRate, int maximumBlockSize)
    {
        const auto numChannels = juce::jmax (this->getTotalNumInputChannels(), this->getTotalNumOutputChannels());

        sideChain.prepare (this->isUsingDoublePrecision(), numChannels, maximumBlockSize,
                           sampleRate, product().sideChainCutOffHz());
    }

    void resetDetector()    { sideChain.reset(); }

    /** The side chain takes the block as it comes in, at this block's cut-off. */
    template <typename Sample>
    typename DynamicsProcessor<Product>::DetectedPart startDetection (int numChannels, int numSamples)
    {
        const auto part = sideChain.template startBlock<Sample> (numChannels, numSamples, this->designRate(),
                                                                 product().sideChainCutOffHz());
        return { part.numChannels, part.numSamples };
    }

    template <typename Sample, bool peakMode>
    SideChain::ChannelRun<Sample, peakMode> startChannelDetection (int channel)
    {
        return sideChain.template startChannel<Sample, peakMode> (channel);
    }

    template <typename Sample, bool peakMode>
    void finishChannelDetection (int channel, SideChain::ChannelRun<Sample, peakMode> run)
    {
        sideChain.finishChannel (channel, run);
    }

    template <typename Sample>
    double detectLevel (juce::AudioBuffer<Sample>&, bool)
    {
        return sideChain.loudestLevel (this->getTotalNumInputChannels());
    }

private:
    const Product& product() const noexcept    { return static_cast<const Product&> (*this); }

    SideChain sideChain { Product::sideChainResponse };
};

} // namespace velmora
