/*
 * Turns a frame of samples into band levels in four steps: transform, peak hold with decay,
 * grouping by sample rate, and RMS with optional weighting. The held magnitudes carry over from
 * frame to frame, while the band levels are rebuilt each time.
 */
#include "BandAnalysis.h"

namespace scopio
{

void BandAnalysis::analyse (AnalysisFrame& frame, const juce::dsp::FFT& fft, double sampleRate,
                                float decayFactor) noexcept
{
    // The transform is not normalised: a sine of amplitude 1 centred on a bin gives 2048 there,
    // which becomes 0.5.
    constexpr auto binScale = 1.0f / (float) fftSize;

    for (auto& row : frame)
    {
        fft.performFrequencyOnlyForwardTransform (row.data());
        juce::FloatVectorOperations::multiply (row.data(), binScale, fftSize);
    }

    // Bin 0 (DC) is neither held nor shown.
    for (size_t ch = 0; ch < frame.size(); ++ch)
    {
        auto& held = heldMagnitudes[ch];

        for (size_t bin = 1; bin < (size_t) fftSize; ++bin)
        {
            const auto magnitude = frame[ch][bin];
            // With a factor of 0.97, a held 0.5 falls to 0.485 when the new value is 0.1. A NaN
            // fails the comparison and is never held.
            held[bin] = magnitude > held[bin] ? magnitude : held[bin] * decayFactor;
        }
    }

    if (sampleRate != layoutSampleRate)
    {
        layout = BandLayout::forSampleRate (sampleRate);
        layoutSampleRate = sampleRate;
    }

    numBands = layout.numBands;

    for (size_t ch = 0; ch < bandLevels.size(); ++ch)
    {
        auto& levels = bandLevels[ch];
        // Keeps bands that are skipped, or beyond the current layout, from showing old levels.
        levels.fill (0.0f);

        for (int band = 0; band < numBands; ++band)
        {
            const auto first = layout.firstBinOf[(size_t) band];
            const auto count = layout.numBinsOf[(size_t) band];

            // An empty band (the first one, from about 217 kHz up) shows nothing.
            if (count == 0)
                continue;

            auto sum = 0.0f;

            for (int bin = first; bin < first + count; ++bin)
                sum += heldMagnitudes[ch][(size_t) bin] * heldMagnitudes[ch][(size_t) bin];

            auto level = std::sqrt (sum / (float) count);

            if (pinkWeighting)
                level *= BandLayout::pinkWeight (band, lowEndShelf);

            levels[(size_t) band] = level;
        }
    }
}

} // namespace scopio
