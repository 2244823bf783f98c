#pragma once

#include "DynamicsProcessor.h"
#include "SideChain.h"

namespace velmora
{

/** The dynamics skeleton for a product that detects its level on a filtered
    copy of each block, taken before the input gain, rather than on the block.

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

    template <typename Sample>
    void captureSideChain (const juce::AudioBuffer<Sample>& block)    { sideChain.capture (block); }

    template <typename Sample>
    double detectLevel (juce::AudioBuffer<Sample>&, bool peakMode)
    {
        sideChain.template filter<Sample> (this->designRate(), product().sideChainCutOffHz());
        return sideChain.template loudestLevel<Sample> (this->getTotalNumInputChannels(), peakMode);
    }

private:
    const Product& product() const noexcept    { return static_cast<const Product&> (*this); }

    SideChain sideChain { Product::sideChainResponse };
};

} // namespace velmora
