#pragma once

#include "LimitLoop.h"

#include "dsp/SharedCoefficientFilters.h"
#include "dynamics/GainHistory.h"

namespace velmora::bench
{

/** One channel's peak and sum of squares (each square in the sample type,
    summed in double, in order).
*/
template <typename Sample>
struct LevelSum
{
    Sample peak = 0;
    double sum = 0.0;

    template <bool withPeak, bool withSum>
    void add (Sample x) noexcept
    {
        if constexpr (withPeak)
            peak = std::max (std::abs (x), peak);

        if constexpr (withSum)
            sum += x * x;
    }

    double level (bool peakMode, int numSamples) const noexcept
    {
        return peakMode ? (double) peak : (double) (Sample) std::sqrt (sum / numSamples);
    }
};

enum class SideChainKind { none, highPass, lowPass };

/** The dynamics block at the count's settings (stereo, input and output gain
    at 1, so neither ramps, and no automation), as three loops over both
    channels at once: input meters with the side chain's filter and level,
    the gain ramp, and the output meters. Law gives the product's detector
    and gain law (per block, from the product's own law functions), its side
    chain and its clip guard factor.

    A loop that only looks for peaks is left to JUCE's vector operations (a
    peak is the same in any order); elsewhere the peaks are compared in the
    loop that reads the samples anyway.
*/
template <typename Sample, class Law>
class DynamicsLimit final : public LimitLoop<Sample>
{
public:
    explicit DynamicsLimit (juce::AudioProcessor& product)
        : law (product),
          peakMode (rawValue (product, "mode") >= 0.5f),
          sampleRate (product.getSampleRate())
    {
    }

    void process (Sample* const* io, int n) noexcept override
    {
        auto* left = io[0];
        auto* right = io[1];
        Levels input, detected, output;

        // Input meters, and the side chain on the block as it came in.
        if constexpr (Law::sideChain != SideChainKind::none)
        {
            designSideChain();

            if (peakMode)
                measureInput<false> (left, right, n, input, detected);
            else
                measureInput<true> (left, right, n, input, detected);
        }
        else
        {
            if (peakMode)
                vectorPeaks (left, right, n, input);
            else
                measureInput<true> (left, right, n, input, detected);
        }

        for (int ch = 0; ch < 2; ++ch)
            inputLevel[ch] = input[(size_t) ch].level (peakMode, n);

        auto detectorLevel = 0.0;

        if constexpr (Law::sideChain != SideChainKind::none)
            for (auto& channel : detected)
                detectorLevel = juce::jmax (detectorLevel, channel.level (peakMode, n));

        detectorLevel = law.detect (detectorLevel, inputLevel);

        if (! std::isfinite (detectorLevel))
            detectorLevel = 0.0;

        history.shift();
        history.setCurrent (boundBelow (law.gain (detectorLevel, history)));

        // The gain ramp and the clip guard.
        Levels afterGain;
        ramp (left, right, n, history.previous(), history.current(), afterGain);
        const auto largestPeak = juce::jmax (juce::jmax (0.0, (double) afterGain[0].peak), (double) afterGain[1].peak);

        if (largestPeak > 0.95)
        {
            history.setPrevious (history.current());
            history.setCurrent (boundBelow (1.0 - (largestPeak - 0.95) * Law::guardFactor));
            Levels unused;
            ramp (left, right, n, history.previous(), history.current(), unused);
        }

        meterGain = history.current();

        // Output meters.
        if (peakMode)
            vectorPeaks (left, right, n, output);
        else
            measureOutput (left, right, n, output);

        for (int ch = 0; ch < 2; ++ch)
            outputLevel[ch] = output[(size_t) ch].level (peakMode, n);
    }

    double inputLevel[2] {}, outputLevel[2] {}, meterGain = 1.0;

private:
    using Levels = std::array<LevelSum<Sample>, 2>;

    static double boundBelow (double gain) noexcept    { return gain > 0.0 ? gain : 0.0; }

    void designSideChain()
    {
        using Design = juce::dsp::IIR::ArrayCoefficients<Sample>;
        const auto frequency = (Sample) velmora::limitBelowNyquist (law.cutOffHz, sampleRate);
        const auto rate = (double) (Sample) sampleRate;
        const auto design = Law::sideChain == SideChainKind::highPass ? Design::makeHighPass (rate, frequency)
                                                                      : Design::makeLowPass (rate, frequency);

        sideChain.design (design);
    }

    static void vectorPeaks (const Sample* left, const Sample* right, int n, Levels& levels) noexcept
    {
        for (auto [samples, level] : { std::pair { left, &levels[0] }, std::pair { right, &levels[1] } })
        {
            const auto range = juce::FloatVectorOperations::findMinAndMax (samples, n);
            level->peak = juce::jmax (range.getStart(), -range.getStart(), range.getEnd(), -range.getEnd());
        }
    }

    /** The input's peaks (and, for RMS, sums), with the side chain's filter
        and level when the product has one.
    */
    template <bool rms>
    void measureInput (const Sample* left, const Sample* right, int n, Levels& input, Levels& detected) noexcept
    {
        constexpr auto sideChained = Law::sideChain != SideChainKind::none;
        auto inLeft = input[0], inRight = input[1], scLevelLeft = detected[0], scLevelRight = detected[1];
        auto sc = sideChain;
        Sample lastLeft = 0, lastRight = 0;

        for (int i = 0; i < n; ++i)
        {
            const auto l = left[i], r = right[i];
            inLeft.template add<true, rms> (l);
            inRight.template add<true, rms> (r);

            if constexpr (sideChained)
            {
                sc.step (l, r, lastLeft, lastRight);
                scLevelLeft.template add<! rms, rms> (lastLeft);
                scLevelRight.template add<! rms, rms> (lastRight);
            }
        }

        input = { inLeft, inRight };

        if constexpr (sideChained)
        {
            detected = { scLevelLeft, scLevelRight };
            sc.endBlock (lastLeft, lastRight);
            sideChain = sc;
        }
    }

    /** JUCE's applyGainRamp on both channels, with the peaks after it. */
    static void ramp (Sample* left, Sample* right, int n, double from, double to, Levels& levels) noexcept
    {
        RampLoop<Sample> gains ((Sample) from, (Sample) to, n);

        if (gains.flat)
        {
            if (gains.gain == Sample (0))
            {
                std::fill_n (left, n, Sample (0));
                std::fill_n (right, n, Sample (0));
            }
            else if (gains.gain != Sample (1))
            {
                juce::FloatVectorOperations::multiply (left, gains.gain, n);
                juce::FloatVectorOperations::multiply (right, gains.gain, n);
            }

            vectorPeaks (left, right, n, levels);
            return;
        }

        auto g = gains.gain;
        auto l = levels[0], r = levels[1];

        for (int i = 0; i < n; ++i)
        {
            const auto outLeft = left[i] * g, outRight = right[i] * g;
            g += gains.increment;
            left[i] = outLeft;
            right[i] = outRight;
            l.template add<true, false> (outLeft);
            r.template add<true, false> (outRight);
        }

        levels = { l, r };
    }

    static void measureOutput (const Sample* left, const Sample* right, int n, Levels& output) noexcept
    {
        auto l = output[0], r = output[1];

        for (int i = 0; i < n; ++i)
        {
            l.template add<true, true> (left[i]);
            r.template add<true, true> (right[i]);
        }

        output = { l, r };
    }

    Law law;
    const bool peakMode;
    const double sampleRate;
    GainHistory history { Law::historyLength };
    StereoBiquadLoop<Sample> sideChain;
};

} // namespace velmora::bench
