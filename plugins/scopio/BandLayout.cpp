/*
 * Assigns transform bins to display bands in a single pass over rising frequencies, and gives each
 * band its display weight.
 */
#include "BandLayout.h"

#include <cmath>

namespace scopio
{

float BandLayout::binFrequency (int bin, double sampleRate) noexcept
{
    return (float) ((double) bin * sampleRate / 4096.0);
}

BandLayout BandLayout::forSampleRate (double sampleRate) noexcept
{
    BandLayout layout;

    // Written as a negation so that NaN is refused too.
    if (! (sampleRate > 0.0 && std::isfinite (sampleRate)))
        return layout;

    int band = 0;
    layout.firstBinOf[0] = firstBin;

    for (int bin = firstBin; bin <= lastBin; ++bin)
    {
        const auto frequency = binFrequency (bin, sampleRate);

        // At 48 kHz bins lie 11.72 Hz apart: bins 1 to 4 (up to 46.9 Hz) stay in band 0, and bin 5
        // (58.6 Hz) opens band 1. The second test keeps the index inside the tables.
        if (upperEdgesHz[(size_t) band] > frequency || band == maxBands - 1)
        {
            ++layout.numBinsOf[(size_t) band];
        }
        else
        {
            ++band;
            layout.firstBinOf[(size_t) band] = bin;
            layout.numBinsOf[(size_t) band] = 1;
        }
    }

    layout.numBands = band + 1;
    return layout;
}

float BandLayout::pinkWeight (int band, bool lowEndShelf) noexcept
{
    if (lowEndShelf && band < (int) lowEndShelfFactors.size())
        return lowEndShelfFactors[(size_t) band];

    return std::pow (10.0f, 0.05f * (float) band);
}

} // namespace scopio
