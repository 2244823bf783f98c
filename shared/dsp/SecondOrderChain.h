#pragma once

#include "PerPrecision.h"
#include "SharedCoefficientFilters.h"

#include <array>

namespace velmora
{

/** Second-order sections in series over every channel of a block, one set
    of them per precision, of which only the one the host processes in is
    prepared.

    Each block a section is given a fresh design and runs with it, or is left
    out: a section left out keeps its coefficients and its state, and resumes
    from that state when it runs again. Designs are replaced in place, so a
    block allocates nothing once the chain is prepared.
*/
template <size_t numSections>
class SecondOrderChain
{
public:
    template <typename Sample>
    using Design = typename SharedCoefficientFilters<Sample>::CoefficientArray;

    /** Makes one filter per channel in every section of the given precision
        (allocating), all reset.
    */
    void prepare (bool doublePrecision, int numChannels)
    {
        sections.prepare (doublePrecision, [numChannels] (auto& chain)
        {
            for (auto& section : chain)
                section.prepare (numChannels);
        });
    }

    /** Clears the state of every section of the prepared precision. */
    void reset() noexcept
    {
        sections.forPrepared ([] (auto& chain)
        {
            for (auto& section : chain)
                section.reset();
        });
    }

    template <typename Sample>
    bool isPrepared() const noexcept    { return sections.template isPrepared<Sample>(); }

    /** Gives the section its design and runs it over every channel of the
        block, in place.
    */
    template <typename Sample>
    void process (size_t index, const Design<Sample>& design, const juce::dsp::AudioBlock<Sample>& block) noexcept
    {
        auto& section = sections.template get<Sample>()[index];
        section.setCoefficients (design);
        section.process (block);
    }

    template <typename Sample>
    const SharedCoefficientFilters<Sample>& section (size_t index) const noexcept
    {
        return sections.template get<Sample>()[index];
    }

private:
    template <typename Sample>
    using Sections = std::array<SharedCoefficientFilters<Sample>, numSections>;

    PerPrecision<Sections> sections;
};

} // namespace velmora
