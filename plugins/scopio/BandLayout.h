#pragma once

#include <array>

namespace scopio
{

/** Which bins of a 4096-point transform form which display band at a given
    sample rate. Bands have upper edges about a third of an octave apart up to
    22050 Hz, then the common sample rates and their halves.

    Bins 1 to 2047 are grouped in order: a bin below the current band's upper
    edge joins it; a bin at or above the edge closes the band and opens the
    next one, whatever that band's own edge, so every band but the first holds
    at least one bin. The last band of the table takes every bin that reaches
    it (above about 384 kHz the highest bins would run past the table).
*/
struct BandLayout
{
    static constexpr int maxBands = 34;
    static constexpr int firstBin = 1, lastBin = 2047;

    static constexpr std::array<float, maxBands> upperEdgesHz {
        53.0f, 67.0f, 85.0f, 108.0f, 137.0f, 173.0f, 218.0f, 275.0f, 347.0f, 438.0f,
        552.0f, 696.0f, 877.0f, 1105.0f, 1393.0f, 1756.0f, 2213.0f, 2789.0f, 3514.0f, 4428.0f,
        5579.0f, 7030.0f, 8850.0f, 11150.0f, 14050.0f, 17700.0f, 22050.0f, 24000.0f, 44100.0f, 48000.0f,
        88200.0f, 96000.0f, 176400.0f, 192000.0f };

    static constexpr std::array<float, maxBands> labelsHz {
        40.0f, 60.0f, 76.0f, 97.0f, 123.0f, 155.0f, 196.0f, 247.0f, 311.0f, 393.0f,
        495.0f, 624.0f, 787.0f, 991.0f, 1249.0f, 1575.0f, 1985.0f, 2501.0f, 3152.0f, 3971.0f,
        5004.0f, 6305.0f, 7940.0f, 10000.0f, 12600.0f, 15875.0f, 19875.0f, 23025.0f, 34050.0f, 46050.0f,
        68100.0f, 92100.0f, 136200.0f, 184200.0f };

    /** The pink weights of bands 0 to 6 while the low-end shelf is on
        (-3, -2 and -1 dB, unity, then a rise).
    */
    static constexpr std::array<float, 7> lowEndShelfFactors {
        0.707946f, 0.794328f, 0.891251f, 1.0f, 1.2f, 1.4f, 1.8f };

    /** The frequency of a bin, computed in double and rounded to float. */
    static float binFrequency (int bin, double sampleRate) noexcept;

    /** The layout at a sample rate. A rate that is not a positive finite
        number gives no bands: without a rate the bins have no frequencies.
    */
    static BandLayout forSampleRate (double sampleRate) noexcept;

    /** +1 dB per band index; bands 0 to 6 take the shelf factors while the
        shelf is on.
    */
    static float pinkWeight (int band, bool lowEndShelf) noexcept;

    int numBands = 0;
    std::array<int, maxBands> firstBinOf {}, numBinsOf {};
};

} // namespace scopio
