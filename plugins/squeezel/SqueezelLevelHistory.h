#pragma once

#include <array>
#include <cstddef>

/** The mean input levels of Squeezel's latest blocks, newest first, over a
    window whose length follows the sample rate, and the trend across it.
*/
class SqueezelLevelHistory
{
public:
    static constexpr int capacity = 61;

    /** ceil (sampleRate / 3200) blocks, kept within the capacity: rates above
        195.2 kHz would otherwise ask for more entries than there are.
    */
    static int lengthFor (double sampleRate) noexcept;

    void setSampleRate (double sampleRate) noexcept    { length = lengthFor (sampleRate); }
    int getLength() const noexcept                     { return length; }

    /** Moves every level one place older and returns the trend: the last
        block's level minus the level that has just left the window (negative
        while the level falls). The newest place is left at 0.
    */
    double advance() noexcept;

    void setNewest (double level) noexcept             { levels[0] = level; }
    double operator[] (int index) const noexcept       { return levels[(std::size_t) index]; }

    /** Every entry, in use or not, back to 0. */
    void clear() noexcept                              { levels.fill (0.0); }

private:
    std::array<double, capacity> levels {};
    int length = capacity;
};
