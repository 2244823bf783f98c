#pragma once

#include "BandLayout.h"
#include "AnalysisFrame.h"

#include <juce_dsp/juce_dsp.h>

namespace scopio
{

/** What the display shows of the frames it has been given: the magnitude of
    every bin held at its peak with a decay, and per channel and band the RMS
    of the held magnitudes, pink-weighted while the weighting is on.

    Runs on the message thread, one frame per editor tick at most; it keeps
    every buffer as a member, so an analysis allocates nothing.
*/
class BandAnalysis
{
public:
    /** Transforms the frame in place (it belongs to the caller until this
        returns), holds the new magnitudes and groups them into bands for the
        sample rate. decayFactor is the "response" value: the factor a held
        magnitude keeps per frame while the new one is not above it.
    */
    void analyse (AnalysisFrame& frame, const juce::dsp::FFT& fft, double sampleRate, float decayFactor) noexcept;

    int getNumBands() const noexcept                               { return numBands; }
    float getBandLevel (int channel, int band) const noexcept      { return bandLevels[(size_t) channel][(size_t) band]; }
    float getHeldMagnitude (int channel, int bin) const noexcept   { return heldMagnitudes[(size_t) channel][(size_t) bin]; }
    const BandLayout& getLayout() const noexcept                   { return layout; }

    /** Set by the weighting buttons; used from the next analysis on. */
    bool pinkWeighting = true;
    bool lowEndShelf = false;

private:
    int numBands = 0;
    std::array<std::array<float, (size_t) fftSize>, numFrameChannels> heldMagnitudes {};
    std::array<std::array<float, (size_t) BandLayout::maxBands>, numFrameChannels> bandLevels {};

    BandLayout layout;
    double layoutSampleRate = 0.0;
};

} // namespace scopio
