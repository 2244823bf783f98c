#pragma once

#include "dsp/BlockGainRamp.h"
#include "dsp/SecondOrderChain.h"
#include "frame/ProductProcessor.h"

#include <optional>

namespace velmora
{

/** The block every filter product shares: a "trim" gain, then second-order
    sections in series whose coefficients follow the parameters every block,
    one chain per precision. A product is its parameters and its sections:

    @code
    template <typename Sample>
    std::optional<FilterDesign<Sample>> designSection (size_t index, double sampleRate) const;
    @endcode

    returns the section's design for this block, or nothing to leave the
    section out (it keeps its coefficients and state for when it runs again).
    Sections run in index order.

    A block in a precision whose chain was never prepared passes unchanged:
    making filters there would allocate on the audio thread, and hosts never
    do it.
*/
template <typename Sample>
using FilterDesign = typename SharedCoefficientFilters<Sample>::CoefficientArray;

enum class TrimResponse
{
    jumps,              // the new trim from the block's first sample
    rampsAcrossBlock    // linearly from the last block's trim to the new one
};

template <class Product, size_t numSections>
class FilterProcessor : public ProductProcessor<Product>
{
public:
    static constexpr const char* trimId = "trim";

    FilterProcessor (const ProductIdentity& identity, juce::AudioProcessorValueTreeState::ParameterLayout layout,
                     TrimResponse response)
        : ProductProcessor<Product> (identity,
                                     juce::AudioProcessor::BusesProperties()
                                         .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                         .withOutput ("Output", juce::AudioChannelSet::stereo(), true),
                                     std::move (layout), {}),
          trimValue (this->rawParameterValue (trimId)),
          trimResponse (response)
    {
    }

    void prepareToPlay (double sampleRate, int) override
    {
        this->currentSampleRate = sampleRate;
        chain.prepare (this->isUsingDoublePrecision(), this->getMainBusNumOutputChannels());
        reset();
    }

    /** Clears the filters; the trim ramp carries on from the last block. */
    void reset() override
    {
        chain.reset();
    }

    const SecondOrderChain<numSections>& getChain() const noexcept    { return chain; }

private:
    friend class ProductProcessor<Product>;

    template <typename Sample>
    void processSamples (juce::AudioBuffer<Sample>& buffer)
    {
        if (! chain.template isPrepared<Sample>())
            return;

        const auto trim = (double) trimValue->load();

        if (trimResponse == TrimResponse::jumps)
            previousTrim = trim;

        rampGainAcrossBlock (buffer, previousTrim, trim);

        const juce::dsp::AudioBlock<Sample> block (buffer);
        const auto sampleRate = this->designRate();
        const auto& product = static_cast<const Product&> (*this);

        for (size_t index = 0; index < numSections; ++index)
            if (const auto design = product.template designSection<Sample> (index, sampleRate))
                chain.process (index, *design, block);
    }

    SecondOrderChain<numSections> chain;
    std::atomic<float>* const trimValue;
    const TrimResponse trimResponse;
    double previousTrim = 1.0;
};

} // namespace velmora
