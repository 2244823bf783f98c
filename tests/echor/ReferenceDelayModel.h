#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <vector>

namespace velmora::test
{

/** The delay of the stereo delay written out plainly from its definition, one
    sample at a time: per side a ring of int(1.5 × rate) samples read and
    written at one position, the echo low-passed (state-variable, trapezoidal,
    Q = 1, in double) and written back with the feedback, the output the echo
    times the wet gain plus the input times the dry gain. The clearing rule,
    one shortest length for both sides starting at 22050, is part of it.

    The processor must match it bit for bit in both precisions wherever the
    loop stays within its bound and the cut-off below Nyquist.
*/
template <typename Sample>
struct ReferenceDelayModel
{
    struct Side
    {
        std::vector<Sample> ring;
        int position = 0;
        double s1 = 0.0, s2 = 0.0;
    };

    struct Settings
    {
        float wetDry = 0.5f, lowPassKHz = 20.0f, feedback = 0.5f, delayMs = 500.0f;
    };

    explicit ReferenceDelayModel (double rate)
        : sampleRate (rate)
    {
        for (auto& side : sides)
            side.ring.assign ((size_t) (int) (rate * 1.5), Sample (0));
    }

    /** One block of one side, in place, with the settings of this block. */
    void processSide (int s, Sample* samples, int numSamples, const Settings& settings)
    {
        // As in every block of the processor: denormals flushed to zero.
        juce::ScopedNoDenormals noDenormals;
        auto& side = sides[s];
        const auto length = (int) side.ring.size();

        const float wetGain = std::fmin (1.0f, std::fmax (0.0f, 2.0f * (1.0f - settings.wetDry)));
        const float dryGain = std::fmin (1.0f, std::fmax (0.0f, 2.0f * settings.wetDry));
        const float cutoffHz = (float) ((double) settings.lowPassKHz * 1000.0);
        const int delaySamples = (int) ((double) settings.delayMs * (sampleRate * 0.001));

        const int t = delaySamples < length ? delaySamples : length;

        if (t < shortest)
        {
            for (int i = t; i < length; ++i)
                side.ring[(size_t) i] = 0;

            shortest = t;
        }

        // The one departure from the plain arithmetic, as the processor makes
        // it: the cut-off stays below Nyquist (it never acts at 44.1 kHz and up).
        const double cutoff = std::fmin ((double) cutoffHz, 0.49 * sampleRate);
        const double g = std::tan (3.141592653589793 * cutoff / sampleRate);
        const double h = 1.0 / (g * g + (g + 1.0));
        int i = side.position;

        for (int j = 0; j < numSamples; ++j)
        {
            const Sample d = side.ring[(size_t) i];
            const Sample x = samples[j];

            const double hp = h * ((double) d - (g + 1.0) * side.s1 - side.s2);
            const double bp = g * hp + side.s1;
            side.s1 = bp + g * hp;
            const double lp = g * bp + side.s2;
            side.s2 = lp + g * bp;

            side.ring[(size_t) i] = x + (Sample) settings.feedback * (Sample) lp;
            samples[j] = d * (Sample) wetGain + x * (Sample) dryGain;

            i = (i + 1 < t) ? i + 1 : 0;
        }

        side.position = i;
    }

    double sampleRate;
    Side sides[2];
    int shortest = 22050;
};

} // namespace velmora::test
