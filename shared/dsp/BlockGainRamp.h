#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora
{

/** Ramps every channel of the block linearly from `previous` to `target`
    (JUCE's applyGainRamp: a constant gain when the two are equal, nothing at
    all when that gain is 1) and keeps `target` as the start of the next ramp.
*/
template <typename Sample, typename Gain>
void rampGainAcrossBlock (juce::AudioBuffer<Sample>& buffer, Gain& previous, double target) noexcept
{
    buffer.applyGainRamp (0, buffer.getNumSamples(), (Sample) (double) previous, (Sample) target);
    previous = target;
}

/** JUCE's applyGainRamp on one channel of a block that is not marked clear,
    sample by sample, so that the pass that applies it can look at every
    sample on the way: a constant gain when the two ends are equal (nothing
    at 1, silence at 0), else from the start gain by a fixed increment per
    sample. A block may be taken in parts: the gain carries on.

    @code
    ChannelGainRamp<float> ramp (from, to, numSamples);
    ramp.apply (samples, numSamples, [&] (float in, float out) { peak = std::max (peak, std::abs (out)); });
    @endcode
*/
template <typename Sample>
class ChannelGainRamp
{
public:
    ChannelGainRamp (Sample from, Sample to, int numSamples) noexcept
        : gain (from),
          increment ((to - from) / (float) numSamples),
          kind (from != to ? Kind::ramp : from == Sample (1) ? Kind::unity : from == Sample (0) ? Kind::silence : Kind::constant)
    {
    }

    /** Applies the gain to the next numSamples samples in place, calling
        see (in, out) for each.
    */
    template <typename See>
    void apply (Sample* samples, int numSamples, See&& see) noexcept
    {
        // Four samples a turn: a quarter of the loop's own instructions per sample.
        switch (kind)
        {
            case Kind::unity:
               #pragma GCC unroll 4
                for (int i = 0; i < numSamples; ++i)
                    see (samples[i], samples[i]);
                break;

            case Kind::silence:
               #pragma GCC unroll 4
                for (int i = 0; i < numSamples; ++i)
                {
                    see (samples[i], Sample (0));
                    samples[i] = Sample (0);
                }
                break;

            case Kind::constant:
               #pragma GCC unroll 4
                for (int i = 0; i < numSamples; ++i)
                {
                    const auto out = samples[i] * gain;
                    see (samples[i], out);
                    samples[i] = out;
                }
                break;

            case Kind::ramp:
            {
                auto g = gain;

               #pragma GCC unroll 4
                for (int i = 0; i < numSamples; ++i)
                {
                    const auto out = samples[i] * g;
                    g += increment;
                    see (samples[i], out);
                    samples[i] = out;
                }

                gain = g;
                break;
            }
        }
    }

    /** Applies the gain to the next numSamples samples in place, with JUCE's
        vector operations where the gain is constant.
    */
    void apply (Sample* samples, int numSamples) noexcept
    {
        if (kind == Kind::silence)
            juce::FloatVectorOperations::clear (samples, numSamples);
        else if (kind == Kind::constant)
            juce::FloatVectorOperations::multiply (samples, gain, numSamples);
        else if (kind == Kind::ramp)
            apply (samples, numSamples, [] (Sample, Sample) {});
    }

    /** True when the gain changes from sample to sample. */
    bool ramps() const noexcept    { return kind == Kind::ramp; }

private:
    enum class Kind { unity, silence, constant, ramp };

    Sample gain;
    const Sample increment;
    const Kind kind;
};

} // namespace velmora
