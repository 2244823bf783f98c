#include "StereoFeedbackDelay.h"

#include "dsp/RingStretches.h"
#include "dsp/SharedCoefficientFilters.h"

StereoFeedbackDelay::StereoFeedbackDelay()
{
    delayChannels[0].id = "delayleft";
    delayChannels[0].name = "Delay Left";
    delayChannels[1].id = "delayright";
    delayChannels[1].name = "Delay Right";
}

int StereoFeedbackDelay::ringLengthFor (double sampleRate) noexcept
{
    const auto length = sampleRate * ringSeconds;

    // A rate no host gives (0, negative, not a number) still gets a ring to read.
    if (! (length >= 1.0))
        return 1;

    return (int) juce::jmin (length, (double) std::numeric_limits<int>::max());
}

void StereoFeedbackDelay::prepare (double sampleRate, bool doublePrecision)
{
    ringLength = ringLengthFor (sampleRate);

    rings.get<float>().setSize (1, 1);
    rings.get<double>().setSize (1, 1);
    rings.prepare (doublePrecision, [this] (auto& ring) { ring.setSize (numSides, ringLength); });

    for (auto& side : delayChannels)
        side.delaySamples = juce::jlimit (1, ringLength, side.delaySamples);

    reset();
}

void StereoFeedbackDelay::reset() noexcept
{
    rings.forPrepared ([] (auto& ring) { ring.clear(); });

    for (auto& side : delayChannels)
        side.writeIndex = 0;

    for (auto& state : lowPassState)
        state = {};
}

void StereoFeedbackDelay::setSide (int index, const DelaySideSettings& settings, double sampleRate) noexcept
{
    auto& side = delayChannels[(size_t) index];

    if (std::isfinite (settings.wetDry))
    {
        side.wetGain = juce::jlimit (0.0f, 1.0f, 2.0f * (1.0f - settings.wetDry));
        side.dryGain = juce::jlimit (0.0f, 1.0f, 2.0f * settings.wetDry);
    }

    if (std::isfinite (settings.lowPassKHz))
        side.cutoffHz = (float) ((double) settings.lowPassKHz * 1000.0);

    if (std::isfinite (settings.feedback))
        side.feedback = settings.feedback;

    const auto samples = (double) settings.delayMs * (sampleRate * 0.001);

    // At least one sample at any rate, never past the ring; a time or rate
    // that gives no number keeps the delay as it was.
    if (std::isfinite (samples))
        side.delaySamples = (int) juce::jlimit (1.0, (double) ringLength, samples);
}

namespace
{
    /** One side's pass over a block: its ring, its coefficients and its state. */
    template <typename Sample>
    struct SideRun
    {
        Sample* io;
        Sample* ring;
        int length, position;
        double g, h, s1, s2;
        Sample feedback, wetGain, dryGain;

        // One sample: the echo leaves the ring, the low-passed echo goes back
        // into it with the input, and echo and input mix into the output.
        inline void step (Sample& ioSample, Sample& ringSample) noexcept
        {
            const auto d = ringSample;
            const auto x = ioSample;

            const auto hp = h * ((double) d - (g + 1.0) * s1 - s2);
            const auto bp = g * hp + s1;
            s1 = bp + g * hp;
            const auto lp = g * bp + s2;
            s2 = lp + g * bp;

            ringSample = StereoFeedbackDelay::limitRingSample<Sample> (x + feedback * (Sample) lp);
            ioSample = d * wetGain + x * dryGain;
        }

        /** Samples offset .. offset + count - 1 of the block, up to the ring's
            end, the filter state in locals. Together with another side when
            there is one: the sides share nothing sample by sample, so running
            them side by side lets the processor overlap their two filter
            recursions.
        */
        static void runStretch (int offset, int count, SideRun& first, SideRun* second) noexcept
        {
            auto a = first;
            auto* ioA = a.io + offset;
            auto* ringA = a.ring + a.position;

            if (second != nullptr)
            {
                auto b = *second;
                auto* ioB = b.io + offset;
                auto* ringB = b.ring + b.position;

                for (int i = 0; i < count; ++i)
                {
                    a.step (ioA[i], ringA[i]);
                    b.step (ioB[i], ringB[i]);
                }

                second->s1 = b.s1;
                second->s2 = b.s2;
            }
            else
            {
                for (int i = 0; i < count; ++i)
                    a.step (ioA[i], ringA[i]);
            }

            first.s1 = a.s1;
            first.s2 = a.s2;
        }
    };
}

template <typename Sample>
void StereoFeedbackDelay::process (juce::AudioBuffer<Sample>& buffer, double sampleRate) noexcept
{
    // Only a prepared processor at a real rate gets here; anything else passes.
    if (! (sampleRate > 0.0 && std::isfinite (sampleRate)))
        return;

    auto& ringBuffer = rings.get<Sample>();
    const auto numSamples = buffer.getNumSamples();
    const auto sides = juce::jmin (numSides, buffer.getNumChannels(), ringBuffer.getNumChannels());
    const auto ringSize = juce::jmin (ringLength, ringBuffer.getNumSamples());
    std::array<SideRun<Sample>, numSides> runs {};

    for (int c = 0; c < sides; ++c)
    {
        const auto& side = delayChannels[(size_t) c];
        auto* ring = ringBuffer.getWritePointer (c);
        const auto t = juce::jlimit (1, ringSize, side.delaySamples);

        // Shortening below every length used so far silences the ring beyond
        // the new length, so a later lengthening does not replay old audio there.
        if (t < shortestDelaySamples)
        {
            juce::FloatVectorOperations::clear (ring + t, ringSize - t);
            shortestDelaySamples = t;
        }

        // The low-pass coefficients; the cut-off stays below Nyquist.
        const auto cutoff = velmora::limitBelowNyquist ((double) side.cutoffHz, sampleRate);
        const auto g = std::tan (juce::MathConstants<double>::pi * cutoff / sampleRate);

        runs[(size_t) c] = { buffer.getWritePointer (c), ring, t,
                             side.writeIndex < ringSize ? side.writeIndex : 0,
                             g, 1.0 / (g * g + (g + 1.0)),
                             lowPassState[(size_t) c].s1, lowPassState[(size_t) c].s2,
                             (Sample) side.feedback, (Sample) side.wetGain, (Sample) side.dryGain };
    }

    // In stretches up to the next wrap of either ring: no sample tests for one.
    auto& left = runs[0];
    auto& right = runs[1];

    if (sides == numSides)
    {
        velmora::processInRingStretches (numSamples, [&] (int offset, int count)
        {
            SideRun<Sample>::runStretch (offset, count, left, &right);
        }, velmora::RingPosition { left.position, left.length }, velmora::RingPosition { right.position, right.length });
    }
    else if (sides == 1)
    {
        velmora::processInRingStretches (numSamples, [&] (int offset, int count)
        {
            SideRun<Sample>::runStretch (offset, count, left, nullptr);
        }, velmora::RingPosition { left.position, left.length });
    }

    for (int c = 0; c < sides; ++c)
    {
        const auto& run = runs[(size_t) c];
        lowPassState[(size_t) c] = { run.s1, run.s2 };
        delayChannels[(size_t) c].writeIndex = run.position;
    }
}

template void StereoFeedbackDelay::process (juce::AudioBuffer<float>&, double) noexcept;
template void StereoFeedbackDelay::process (juce::AudioBuffer<double>&, double) noexcept;
