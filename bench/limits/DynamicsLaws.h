/*
 * Supplies the product-specific half of DynamicsLimit as compile-time policies: a law is built
 * from a product, copies its settings once, then turns block levels into a gain. The product must
 * have its parameters set and be prepared beforehand, because later changes do not reach the
 * copied settings. For each block detect comes first and its level goes to gain, together with the
 * gain history. The detector bases have no virtual functions, so the calls resolve statically.
 */
#pragma once

#include "DynamicsLimit.h"

#include "CeilorAudioProcessor.h"
#include "SiboAudioProcessor.h"
#include "SqueezelAudioProcessor.h"
#include "ThumpaAudioProcessor.h"
#include "ZingoAudioProcessor.h"

/** What each dynamics product's limit takes from the product: the settings
    of the run, the side chain, and the per-block law, through the product's
    own law functions (a few operations a block, beside the loops that count).
*/
namespace velmora::bench
{

/** The detectors: the side chain's level, or the loudest input channel. */
struct SideChainDetector
{
    double detect (double sideChainLevel, const double*) const    { return sideChainLevel; }
};

struct LoudestInputDetector
{
    double detect (double, const double* inputLevels) const
    {
        // Silence gives 0, and levels 0.2 and 0.5 give 0.5. The argument order matters: jmax keeps
        // its first argument when a comparison with NaN fails, so a NaN channel is passed over and
        // the other one decides.
        return juce::jmax (juce::jmax (0.0, inputLevels[0]), inputLevels[1]);
    }
};

struct SiboLaw : SideChainDetector
{
    static constexpr int historyLength = 5;
    static constexpr double guardFactor = 1.0 / 3.0;
    static constexpr SideChainKind sideChain = SideChainKind::highPass;

    // The cast to a reference throws std::bad_cast if the law is paired with another product. The
    // cutoff parameter is scaled by 1000, so 0.1 becomes 100 Hz.
    explicit SiboLaw (juce::AudioProcessor& product)
        : threshold ((double) rawValue (product, "threshold")),
          depthFactor (dynamic_cast<SiboAudioProcessor&> (product).depthFactor()),
          cutOffHz ((double) rawValue (product, "highpasshz") * 1000.0)
    {
    }

    double gain (double level, const GainHistory& history) const
    {
        return SiboAudioProcessor::smoothedGain (SiboAudioProcessor::rawGain (level, threshold, depthFactor), history);
    }

    const double threshold, depthFactor, cutOffHz;
};

struct ThumpaLaw : SideChainDetector
{
    static constexpr int historyLength = 4;
    static constexpr double guardFactor = 1.0 / 3.0;
    static constexpr SideChainKind sideChain = SideChainKind::lowPass;

    explicit ThumpaLaw (juce::AudioProcessor& product)
        : threshold ((double) rawValue (product, "threshold")),
          cutOffHz ((double) rawValue (product, "lowpasshz") * 1000.0)
    {
    }

    double gain (double level, const GainHistory& history) const
    {
        return ThumpaAudioProcessor::smoothedGain (ThumpaAudioProcessor::rawGain (level, threshold), history);
    }

    const double threshold, cutOffHz;
};

// Brings its own detect, which is not const because it updates the level history and the trend
// from block to block.
struct SqueezelLaw
{
    static constexpr int historyLength = 4;
    static constexpr double guardFactor = 1.0 / 3.0;
    static constexpr SideChainKind sideChain = SideChainKind::none;

    explicit SqueezelLaw (juce::AudioProcessor& product)
        : threshold ((double) rawValue (product, "threshold")),
          articulationLevel (threshold * (double) rawValue (product, "articulate")),
          ratioFactor (SqueezelAudioProcessor::ratioFactor (rawValue (product, "ratio")))
    {
        // Needs the rate of a prepared product, so the law must be built after prepare, as
        // countRow does.
        levels.setSampleRate (product.getSampleRate());
    }

    /** The mean input level, entered in the level history, whose trend the law reads. */
    double detect (double, const double* inputLevels)
    {
        // Taken before this block's mean is entered, and kept for the gain call that follows.
        trend = levels.advance();
        const auto mean = (0.0 + inputLevels[0] + inputLevels[1]) / 2;
        // A NaN or infinite mean enters the history as 0, so one bad block does not linger in
        // later trends. The caller still gets the unchanged mean.
        levels.setNewest (std::isfinite (mean) ? mean : 0.0);
        return mean;
    }

    // Reads the trend left by the latest detect, so calling it first would use an older block's
    // trend.
    double gain (double level, const GainHistory& history) const
    {
        const auto raw = SqueezelAudioProcessor::rawGain (level, threshold, articulationLevel, ratioFactor, trend);
        return SqueezelAudioProcessor::smoothedGain (raw, history);
    }

    // Members initialise in declaration order, and articulationLevel is computed from threshold,
    // which must therefore stay ahead of it. Threshold 0.5 with articulate 0.4 gives 0.2.
    const double threshold, articulationLevel, ratioFactor;
    SqueezelLevelHistory levels;
    double trend = 0.0;
};

struct CeilorLaw : LoudestInputDetector
{
    static constexpr int historyLength = 2;
    static constexpr double guardFactor = 0.44444444444;
    static constexpr SideChainKind sideChain = SideChainKind::none;

    explicit CeilorLaw (juce::AudioProcessor& product) : threshold ((double) rawValue (product, "threshold")) {}

    // The history is ignored: the raw gain is returned without smoothing.
    double gain (double level, const GainHistory&) const    { return CeilorAudioProcessor::rawGain (level, threshold); }

    const double threshold;
};

struct ZingoLaw : LoudestInputDetector
{
    static constexpr int historyLength = 4;
    static constexpr double guardFactor = 1.0 / 3.0;
    static constexpr SideChainKind sideChain = SideChainKind::none;

    explicit ZingoLaw (juce::AudioProcessor& product) : threshold ((double) rawValue (product, "threshold")) {}

    double gain (double level, const GainHistory& history) const
    {
        return ZingoAudioProcessor::expandedGain (level, threshold, history);
    }

    const double threshold;
};

} // namespace velmora::bench
