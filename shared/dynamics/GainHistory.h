#pragma once

#include "../frame/RelaxedAtomic.h"

#include <array>
#include <cassert>

namespace velmora
{

/** The latest block gains of a dynamics product, oldest first. The last entry
    is the current gain and the one before it the previous block's gain; the
    automation timer reads both and, in Read mode, writes the current one.
*/
class GainHistory
{
public:
    static constexpr int maxLength = 5;

    explicit GainHistory (int numEntries) noexcept : length (numEntries)
    {
        assert (numEntries >= 2 && numEntries <= maxLength);
        fill (1.0);
    }

    int size() const noexcept                       { return length; }
    double operator[] (int index) const noexcept    { return values[(size_t) index]; }
    void set (int index, double gain) noexcept      { values[(size_t) index] = gain; }

    double current() const noexcept                 { return values[(size_t) length - 1]; }
    double previous() const noexcept                { return values[(size_t) length - 2]; }
    void setCurrent (double gain) noexcept          { values[(size_t) length - 1] = gain; }
    void setPrevious (double gain) noexcept         { values[(size_t) length - 2] = gain; }

    /** Moves every entry one place towards the oldest; the current gain stays,
        so that afterwards previous == the last block's gain.
    */
    void shift() noexcept
    {
        for (int i = 0; i < length - 1; ++i)
            values[(size_t) i] = values[(size_t) i + 1].get();
    }

    void fill (double gain) noexcept
    {
        for (auto& v : values)
            v = gain;
    }

    /** Sets every entry but the current one. */
    void fillBeforeCurrent (double gain) noexcept
    {
        for (int i = 0; i < length - 1; ++i)
            values[(size_t) i] = gain;
    }

private:
    std::array<RelaxedAtomic<double>, maxLength> values;
    const int length;
};

} // namespace velmora
