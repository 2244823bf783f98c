#include "BandLayout.h"
#include "BandAnalysis.h"
#include "support/AudioThreadProbe.h"

#include <gtest/gtest.h>

namespace velmora::test
{

using scopio::BandLayout;
using scopio::BandAnalysis;
using scopio::AnalysisFrame;

namespace
{
    /** A frame of a sine of the given peak per channel (0 for silence). */
    AnalysisFrame sineFrame (double frequency, double sampleRate, double leftPeak, double rightPeak)
    {
        AnalysisFrame frame {};

        for (int i = 0; i < scopio::fftSize; ++i)
        {
            const auto s = std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate);
            frame[0][(size_t) i] = (float) (leftPeak * s);
            frame[1][(size_t) i] = (float) (rightPeak * s);
        }

        return frame;
    }

    struct Analyser
    {
        juce::dsp::FFT fft { scopio::fftOrder };
        BandAnalysis analysis;

        void analyse (AnalysisFrame frame, double sampleRate, float decay = 0.97f)
        {
            analysis.analyse (frame, fft, sampleRate, decay);
        }

        int loudestBand (int channel) const
        {
            int loudest = 0;

            for (int b = 1; b < analysis.getNumBands(); ++b)
                if (analysis.getBandLevel (channel, b) > analysis.getBandLevel (channel, loudest))
                    loudest = b;

            return loudest;
        }
    };

    double decibels (double level)    { return 20.0 * std::log10 (level); }
}

//==============================================================================
TEST (ScopioBands, EveryEdgeLabelAndShelfFactorIsTheTablesNumber)
{
    // The band table as it is written down: per band its upper edge and its
    // label, two bands to a line.
    struct Band { float upperEdgeHz, labelHz; };
    const Band bands[] = {
        { 53.0f, 40.0f },             { 67.0f, 60.0f },
        { 85.0f, 76.0f },             { 108.0f, 97.0f },
        { 137.0f, 123.0f },           { 173.0f, 155.0f },
        { 218.0f, 196.0f },           { 275.0f, 247.0f },
        { 347.0f, 311.0f },           { 438.0f, 393.0f },
        { 552.0f, 495.0f },           { 696.0f, 624.0f },
        { 877.0f, 787.0f },           { 1105.0f, 991.0f },
        { 1393.0f, 1249.0f },         { 1756.0f, 1575.0f },
        { 2213.0f, 1985.0f },         { 2789.0f, 2501.0f },
        { 3514.0f, 3152.0f },         { 4428.0f, 3971.0f },
        { 5579.0f, 5004.0f },         { 7030.0f, 6305.0f },
        { 8850.0f, 7940.0f },         { 11150.0f, 10000.0f },
        { 14050.0f, 12600.0f },       { 17700.0f, 15875.0f },
        { 22050.0f, 19875.0f },       { 24000.0f, 23025.0f },
        { 44100.0f, 34050.0f },       { 48000.0f, 46050.0f },
        { 88200.0f, 68100.0f },       { 96000.0f, 92100.0f },
        { 176400.0f, 136200.0f },     { 192000.0f, 184200.0f },
    };

    ASSERT_EQ (BandLayout::upperEdgesHz.size(), std::size (bands));
    ASSERT_EQ (BandLayout::labelsHz.size(), std::size (bands));

    for (size_t b = 0; b < std::size (bands); ++b)
    {
        EXPECT_EQ (BandLayout::upperEdgesHz[b], bands[b].upperEdgeHz) << "band " << b;
        EXPECT_EQ (BandLayout::labelsHz[b], bands[b].labelHz) << "band " << b;
    }

    // The shelf's weights of bands 0 to 6 (-3, -2 and -1 dB, unity, a rise),
    // and the pink weight of +1 dB per band that the rest keep.
    const float shelf[] = { 0.707946f, 0.794328f, 0.891251f, 1.0f, 1.2f, 1.4f, 1.8f };
    ASSERT_EQ (BandLayout::lowEndShelfFactors.size(), std::size (shelf));

    for (int b = 0; b < 7; ++b)
    {
        EXPECT_EQ (BandLayout::lowEndShelfFactors[(size_t) b], shelf[b]) << "band " << b;
        EXPECT_EQ (BandLayout::pinkWeight (b, true), shelf[b]) << "band " << b;
    }

    const std::pair<int, float> pink[] = { { 0, 1.0f }, { 3, 1.4125376f }, { 6, 1.9952623f }, { 7, 2.2387211f },
                                           { 20, 10.0f }, { 33, 44.668358f } };

    for (auto [band, weight] : pink)
    {
        EXPECT_FLOAT_EQ (BandLayout::pinkWeight (band, false), weight) << "band " << band;
        EXPECT_FLOAT_EQ (BandLayout::pinkWeight (band, band >= 7), weight) << "band " << band;
    }
}

TEST (ScopioBands, BandCountsAndExtentsBySampleRate)
{
    struct Row { double rate; int bands; };
    const Row rows[] = {
        { 44100.0, 27 }, { 48000.0, 28 }, { 88200.0, 29 }, { 96000.0, 30 },
        { 176400.0, 31 }, { 192000.0, 32 },
        { 384000.0, 34 },       // the highest bin, 191906 Hz, reaches the last band
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.rate);
        const auto layout = BandLayout::forSampleRate (row.rate);
        ASSERT_EQ (layout.numBands, row.bands);

        // Every bin from 1 to 2047 in exactly one band, in order.
        int next = 1;

        for (int b = 0; b < layout.numBands; ++b)
        {
            EXPECT_EQ (layout.firstBinOf[(size_t) b], next) << "band " << b;
            next += layout.numBinsOf[(size_t) b];
        }

        EXPECT_EQ (next, 2048) << "the last band ends at bin 2047";
    }
}

TEST (ScopioBands, At48kHzBandZeroHoldsBinsOneToFourAndTheLastEndsAt2047)
{
    const auto layout = BandLayout::forSampleRate (48000.0);
    ASSERT_EQ (layout.numBands, 28);

    EXPECT_EQ (layout.firstBinOf[0], 1);
    EXPECT_EQ (layout.numBinsOf[0], 4);          // 11.7 to 46.9 Hz; bin 5 is 58.6 Hz
    EXPECT_EQ (layout.firstBinOf[1], 5);

    // Band 27 (upper edge 24000 Hz) runs from the first bin at or above 22050 Hz.
    EXPECT_EQ (layout.firstBinOf[27], 1882);     // 1882 × 48000 / 4096 = 22054.7 Hz
    EXPECT_EQ (layout.firstBinOf[27] + layout.numBinsOf[27] - 1, 2047);
    EXPECT_EQ (layout.firstBinOf[26] + layout.numBinsOf[26] - 1, 1881);     // 22042.97 Hz
}

TEST (ScopioBands, ABinOnAnEdgeOpensTheNextBand)
{
    struct Row { double rate; int bin; int band; };
    const Row rows[] = {
        { 54272.0,  4,    1 },      // bin 4 = 53 Hz exactly: band 0 is bins 1 to 3
        { 96000.0,  1024, 28 },     // bin 1024 = 24000 Hz: band 27 ends at bin 1023
        { 192000.0, 512,  28 },     // bin 512 = 24000 Hz
        { 192000.0, 1024, 30 },     // bin 1024 = 48000 Hz
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.rate) + " Hz, bin " + juce::String (row.bin));
        ASSERT_EQ (BandLayout::binFrequency (row.bin, row.rate), BandLayout::upperEdgesHz[(size_t) row.band - 1]);

        const auto layout = BandLayout::forSampleRate (row.rate);
        EXPECT_EQ (layout.firstBinOf[(size_t) row.band], row.bin);
        EXPECT_EQ (layout.firstBinOf[(size_t) row.band - 1] + layout.numBinsOf[(size_t) row.band - 1], row.bin);
    }
}

TEST (ScopioBands, AtHighRatesEachLowBinOpensItsOwnBand)
{
    // At 192 kHz bins are 46.875 Hz apart: bin 1 is in band 0, then every bin
    // is at or above its band's edge until the edges spread wider than a bin.
    const auto layout = BandLayout::forSampleRate (192000.0);

    EXPECT_EQ (layout.numBinsOf[0], 1);

    for (int b = 1; b <= 10; ++b)
    {
        EXPECT_EQ (layout.firstBinOf[(size_t) b], b + 1) << b;
        EXPECT_EQ (layout.numBinsOf[(size_t) b], 1) << b;
    }

    // Bin 12 (562.5 Hz) opens band 11 (up to 696 Hz), which keeps 13 and 14.
    EXPECT_EQ (layout.firstBinOf[11], 12);
    EXPECT_EQ (layout.numBinsOf[11], 3);
}

TEST (ScopioBands, RatesAboveTheTablesKeepEveryBandInside)
{
    // 2047 × rate / 4096 passes the last edge (192 kHz) from about 384.2 kHz:
    // the last band takes the rest.
    for (auto rate : { 384094.0, 384200.0, 400000.0, 768000.0, 1.0e7 })
    {
        SCOPED_TRACE (rate);
        const auto layout = BandLayout::forSampleRate (rate);
        ASSERT_EQ (layout.numBands, BandLayout::maxBands);

        int total = 0;

        for (int b = 0; b < layout.numBands; ++b)
            total += layout.numBinsOf[(size_t) b];

        EXPECT_EQ (total, 2047);
        EXPECT_EQ (layout.firstBinOf[33] + layout.numBinsOf[33] - 1, 2047);
    }

    Analyser analyser;
    analyser.analyse (sineFrame (150000.0, 768000.0, 0.5, 0.5), 768000.0);
    EXPECT_EQ (analyser.analysis.getNumBands(), 34);
    EXPECT_TRUE (std::isfinite (analyser.analysis.getBandLevel (0, 33)));
    EXPECT_GT (analyser.analysis.getBandLevel (0, 33), 0.0f);
}

TEST (ScopioBands, FromAbout217kHzTheFirstBandIsEmptyAndShowsNothing)
{
    // 217088 / 4096 = 53: bin 1 already closes band 0.
    EXPECT_EQ (BandLayout::forSampleRate (217087.0).numBinsOf[0], 1);

    for (auto rate : { 217088.0, 352800.0, 384000.0 })
    {
        SCOPED_TRACE (rate);
        const auto layout = BandLayout::forSampleRate (rate);
        EXPECT_EQ (layout.numBinsOf[0], 0);
        EXPECT_EQ (layout.firstBinOf[1], 1);

        Analyser analyser;
        analyser.analyse (sineFrame (1000.0, rate, 0.5, 0.5), rate);
        EXPECT_EQ (analyser.analysis.getBandLevel (0, 0), 0.0f) << "level 0, not 0/0";
        EXPECT_EQ (analyser.analysis.getBandLevel (1, 0), 0.0f);
    }
}

TEST (ScopioBands, NoRateNoBands)
{
    // Without a rate (a block before the host gave one) the bins have no
    // frequencies: nothing is grouped, the held magnitudes still follow.
    for (auto rate : { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        SCOPED_TRACE (rate);
        EXPECT_EQ (BandLayout::forSampleRate (rate).numBands, 0);

        Analyser analyser;
        analyser.analyse (sineFrame (1000.0, 48000.0, 0.5, 0.5), rate);
        EXPECT_EQ (analyser.analysis.getNumBands(), 0);
        EXPECT_GT (analyser.analysis.getHeldMagnitude (0, 85), 0.2f);
    }

    // A rate that arrives later gives the bands.
    Analyser analyser;
    analyser.analyse (sineFrame (1000.0, 48000.0, 0.5, 0.5), 0.0);
    analyser.analyse (sineFrame (1000.0, 48000.0, 0.5, 0.5), 48000.0);
    EXPECT_EQ (analyser.analysis.getNumBands(), 28);
}

//==============================================================================
TEST (ScopioAnalysis, ASineLightsItsBandAtEverySampleRate)
{
    struct Row { double rate, frequency; int band; };
    const Row rows[] = {
        { 44100.0,  100.0,   3 },  { 44100.0,  1000.0,  13 }, { 44100.0,  5000.0,  20 }, { 44100.0,  15000.0, 25 },
        { 48000.0,  100.0,   3 },  { 48000.0,  1000.0,  13 }, { 48000.0,  5000.0,  20 }, { 48000.0,  23000.0, 27 },
        { 96000.0,  1000.0,  13 }, { 96000.0,  5000.0,  20 }, { 96000.0,  40000.0, 28 }, { 96000.0,  47000.0, 29 },
        { 192000.0, 1000.0,  13 }, { 192000.0, 5000.0,  20 }, { 192000.0, 90000.0, 31 },
        { 384000.0, 5000.0,  20 }, { 384000.0, 12000.0, 24 }, { 384000.0, 150000.0, 32 }, { 384000.0, 185000.0, 33 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.frequency) + " Hz at " + juce::String (row.rate) + " Hz");
        ASSERT_LT (row.frequency, BandLayout::upperEdgesHz[(size_t) row.band]);
        ASSERT_GE (row.frequency, BandLayout::upperEdgesHz[(size_t) row.band - 1]);

        Analyser analyser;
        analyser.analysis.pinkWeighting = false;
        analyser.analyse (sineFrame (row.frequency, row.rate, 0.5, 0.0), row.rate);

        EXPECT_EQ (analyser.loudestBand (0), row.band);

        // Clearly above its neighbours, and the silent channel shows nothing.
        const auto level = analyser.analysis.getBandLevel (0, row.band);

        for (int b : { row.band - 1, row.band + 1 })
        {
            if (b < analyser.analysis.getNumBands())
            {
                EXPECT_GT (decibels (level) - decibels (analyser.analysis.getBandLevel (0, b)), 6.0) << "band " << b;
            }
        }

        for (int b = 0; b < analyser.analysis.getNumBands(); ++b)
            EXPECT_LT (analyser.analysis.getBandLevel (1, b), 1.0e-6f) << "band " << b;
    }
}

TEST (ScopioAnalysis, ABinExactSineGivesTheRmsOfItsBand)
{
    // 597 × 48000 / 4096 = 6996.1 Hz lies on bin 597: one bin of magnitude
    // peak / 2 in band 21 (bins 477 to 599, 123 bins).
    const auto rate = 48000.0;
    const auto frequency = 597.0 * rate / 4096.0;

    const auto layout = BandLayout::forSampleRate (rate);
    ASSERT_EQ (layout.firstBinOf[21], 477);
    ASSERT_EQ (layout.numBinsOf[21], 123);

    Analyser analyser;
    analyser.analysis.pinkWeighting = false;
    analyser.analyse (sineFrame (frequency, rate, 0.5, 0.25), rate);

    EXPECT_NEAR (analyser.analysis.getHeldMagnitude (0, 597), 0.25f, 1.0e-5f);
    EXPECT_NEAR (analyser.analysis.getBandLevel (0, 21), 0.25 / std::sqrt (123.0), 1.0e-6);
    EXPECT_NEAR (analyser.analysis.getBandLevel (1, 21), 0.125 / std::sqrt (123.0), 1.0e-6);
    EXPECT_LT (analyser.analysis.getBandLevel (0, 20), 1.0e-6f);
    EXPECT_LT (analyser.analysis.getBandLevel (0, 22), 1.0e-6f);
}

TEST (ScopioAnalysis, HeldMagnitudesRiseAtOnceAndDecayByTheResponse)
{
    const auto rate = 48000.0;
    const auto frequency = 100.0 * rate / 4096.0;
    Analyser analyser;

    analyser.analyse (sineFrame (frequency, rate, 0.8, 0.0), rate, 0.9f);
    EXPECT_NEAR (analyser.analysis.getHeldMagnitude (0, 100), 0.4f, 1.0e-5f);

    // Quieter frames: the held value decays by the factor per frame.
    analyser.analyse (sineFrame (frequency, rate, 0.2, 0.0), rate, 0.9f);
    EXPECT_NEAR (analyser.analysis.getHeldMagnitude (0, 100), 0.36f, 1.0e-5f);
    analyser.analyse (sineFrame (frequency, rate, 0.2, 0.0), rate, 0.8f);
    EXPECT_NEAR (analyser.analysis.getHeldMagnitude (0, 100), 0.288f, 1.0e-5f);

    // A louder one is taken as it is.
    const auto louder = sineFrame (frequency, rate, 1.0, 0.0);
    analyser.analyse (louder, rate, 0.8f);
    const auto held = analyser.analysis.getHeldMagnitude (0, 100);
    EXPECT_NEAR (held, 0.5f, 1.0e-5f);

    // The same frame again brings exactly the held magnitude back: an equal
    // value is not above the held one, so the held one decays.
    analyser.analyse (louder, rate, 0.5f);
    EXPECT_EQ (analyser.analysis.getHeldMagnitude (0, 100), held * 0.5f);
}

TEST (ScopioAnalysis, BinZeroIsNeitherHeldNorShown)
{
    AnalysisFrame frame {};

    for (int i = 0; i < scopio::fftSize; ++i)
        frame[0][(size_t) i] = 0.5f;        // DC only

    Analyser analyser;
    analyser.analyse (frame, 48000.0);

    EXPECT_EQ (analyser.analysis.getHeldMagnitude (0, 0), 0.0f);
    EXPECT_LT (analyser.analysis.getBandLevel (0, 0), 1.0e-6f);
}

TEST (ScopioAnalysis, PinkWeightingAddsADecibelPerBandOrTheShelf)
{
    // White noise analysed with and without weighting: the ratio per band is
    // the weight, whatever the noise.
    AnalysisFrame noise {};
    juce::Random random (7);

    for (auto& row : noise)
        for (int i = 0; i < scopio::fftSize; ++i)
            row[(size_t) i] = random.nextFloat() - 0.5f;

    Analyser plain, pink, shelf;
    plain.analysis.pinkWeighting = false;
    shelf.analysis.lowEndShelf = true;

    plain.analyse (noise, 48000.0);
    pink.analyse (noise, 48000.0);
    shelf.analyse (noise, 48000.0);

    const float shelfFactors[] = { 0.707946f, 0.794328f, 0.891251f, 1.0f, 1.2f, 1.4f, 1.8f };

    for (int b = 0; b < 28; ++b)
    {
        SCOPED_TRACE (b);
        const auto base = plain.analysis.getBandLevel (0, b);
        EXPECT_NEAR (pink.analysis.getBandLevel (0, b) / base, std::pow (10.0f, 0.05f * (float) b), 1.0e-4f);
        EXPECT_NEAR (shelf.analysis.getBandLevel (0, b) / base,
                     b < 7 ? shelfFactors[b] : std::pow (10.0f, 0.05f * (float) b), 1.0e-4f);
    }

    EXPECT_FLOAT_EQ (BandLayout::pinkWeight (3, true), 1.0f);
    EXPECT_FLOAT_EQ (BandLayout::pinkWeight (7, true), std::pow (10.0f, 0.35f));
    EXPECT_FLOAT_EQ (BandLayout::pinkWeight (0, false), 1.0f);

    // With pink weighting off the shelf does nothing.
    Analyser shelfOnly;
    shelfOnly.analysis.pinkWeighting = false;
    shelfOnly.analysis.lowEndShelf = true;
    shelfOnly.analyse (noise, 48000.0);

    for (int b = 0; b < 28; ++b)
        EXPECT_EQ (shelfOnly.analysis.getBandLevel (0, b), plain.analysis.getBandLevel (0, b)) << b;
}

TEST (ScopioAnalysis, AnAnalysisAllocatesNothing)
{
    Analyser analyser;
    auto frame = sineFrame (1000.0, 48000.0, 0.5, 0.5);
    analyser.analyse (frame, 44100.0);       // a first layout

    for (auto rate : { 48000.0, 96000.0, 48000.0 })
    {
        auto copy = frame;
        AudioThreadProbe probe;
        analyser.analysis.analyse (copy, analyser.fft, rate, 0.97f);
        EXPECT_EQ (probe.allocations(), 0u) << rate;
    }
}

} // namespace velmora::test
