#include "SqueezelLevelHistory.h"

#include <cmath>

int SqueezelLevelHistory::lengthFor (double sampleRate) noexcept
{
    if (! (sampleRate > 0.0))
        return 1;

    const auto blocks = std::ceil (sampleRate / 3200.0);
    return blocks < (double) capacity ? (int) blocks : capacity;
}

double SqueezelLevelHistory::advance() noexcept
{
    auto trend = 0.0;

    // The differences telescope, but are summed one by one as the levels move.
    for (int k = length - 1; k >= 1; --k)
    {
        trend += levels[(std::size_t) k - 1] - levels[(std::size_t) k];
        levels[(std::size_t) k] = levels[(std::size_t) k - 1];
    }

    levels[0] = 0.0;
    return trend;
}
