#pragma once

#include "LimitLoop.h"

namespace velmora::bench
{

/** A filter product at the count's settings (trim at 1, so it does not
    apply; every section running): each block's designs from the product's
    own design function, then all sections of both channels in one loop.
*/
template <typename Sample, class Product, size_t numSections>
class FilterChainLimit final : public LimitLoop<Sample>
{
public:
    explicit FilterChainLimit (juce::AudioProcessor& product)
        : designer (dynamic_cast<Product&> (product)), sampleRate (product.getSampleRate())
    {
    }

    void process (Sample* const* io, int n) noexcept override
    {
        for (size_t index = 0; index < numSections; ++index)
        {
            const auto design = designer.template designSection<Sample> (index, sampleRate);

            for (auto& channel : sections)
                channel[index].design (*design);
        }

        auto left = sections[0], right = sections[1];
        Sample lastLeft[numSections] {}, lastRight[numSections] {};

        for (int i = 0; i < n; ++i)
        {
            auto l = io[0][i], r = io[1][i];

            for (size_t index = 0; index < numSections; ++index)
            {
                l = lastLeft[index] = left[index].step (l);
                r = lastRight[index] = right[index].step (r);
            }

            io[0][i] = l;
            io[1][i] = r;
        }

        for (size_t index = 0; index < numSections; ++index)
        {
            left[index].endBlock (lastLeft[index]);
            right[index].endBlock (lastRight[index]);
        }

        sections[0] = left;
        sections[1] = right;
    }

private:
    const Product& designer;
    const double sampleRate;
    std::array<std::array<BiquadLoop<Sample>, numSections>, 2> sections;
};

} // namespace velmora::bench
