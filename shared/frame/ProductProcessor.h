#pragma once

#include "ProcessorFrame.h"

namespace velmora
{

/** The block entry of a product: both precisions arrive here, denormals are
    flushed for the whole block, and the product's own routine runs over the
    sample type the host chose:

    @code
    template <typename Sample>
    void processSamples (juce::AudioBuffer<Sample>& buffer);
    @endcode

    Frame is ProcessorFrame or a family frame derived from it (the dynamics
    products use DynamicsFrame). A product that keeps processSamples private
    befriends ProductProcessor<Product, Frame>.
*/
template <class Product, class Frame = ProcessorFrame>
class ProductProcessor : public Frame
{
public:
    using Frame::Frame;

    using juce::AudioProcessor::processBlock;

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) final    { process (buffer); }
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&) final   { process (buffer); }

private:
    template <typename Sample>
    void process (juce::AudioBuffer<Sample>& buffer)
    {
        juce::ScopedNoDenormals noDenormals;
        static_cast<Product&> (*this).processSamples (buffer);
    }
};

} // namespace velmora
