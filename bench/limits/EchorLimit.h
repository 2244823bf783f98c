#pragma once

#include "LimitLoop.h"

#include "dsp/SharedCoefficientFilters.h"

#include <vector>

namespace velmora::bench
{

/** Echor at the count's settings (gains at 1, so neither applies; the same
    delay on both sides, so both rings wrap at the same place): both sides in
    one loop, in stretches between wraps, the state-variable low-pass in
    locals, each value written back into a ring kept within ±16 and silent
    when it is not a number.
*/
template <typename Sample>
class EchorLimit final : public LimitLoop<Sample>
{
public:
    explicit EchorLimit (juce::AudioProcessor& product)
        : sampleRate (product.getSampleRate()),
          ringLength ((int) (sampleRate * 1.5))
    {
        const char* suffix[] = { "left", "right" };

        for (int side = 0; side < 2; ++side)
        {
            auto value = [&] (const char* name) { return rawValue (product, (juce::String (name) + suffix[side]).toRawUTF8()); };
            const auto wetDry = value ("wetdrylevel");

            sides[side].wet = (Sample) juce::jlimit (0.0f, 1.0f, 2.0f * (1.0f - wetDry));
            sides[side].dry = (Sample) juce::jlimit (0.0f, 1.0f, 2.0f * wetDry);
            sides[side].feedback = (Sample) value ("feedback");
            sides[side].cutOffHz = (double) (float) ((double) value ("lowpass") * 1000.0);
            sides[side].delay = (int) juce::jlimit (1.0, (double) ringLength, (double) value ("delaytime") * (sampleRate * 0.001));
            rings[side].assign ((size_t) ringLength, Sample (0));
        }

        jassert (sides[0].delay == sides[1].delay);
    }

    void process (Sample* const* io, int n) noexcept override
    {
        Side left = sides[0], right = sides[1];

        for (auto* side : { &left, &right })
        {
            const auto cutOff = velmora::limitBelowNyquist (side->cutOffHz, sampleRate);
            side->g = std::tan (juce::MathConstants<double>::pi * cutOff / sampleRate);
            side->h = 1.0 / (side->g * side->g + (side->g + 1.0));
        }

        auto* ringLeft = rings[0].data();
        auto* ringRight = rings[1].data();
        const auto length = left.delay;
        auto position = position0;

        for (int done = 0; done < n;)
        {
            const auto count = juce::jmin (n - done, length - position);
            auto* inLeft = io[0] + done;
            auto* inRight = io[1] + done;
            auto* lineLeft = ringLeft + position;
            auto* lineRight = ringRight + position;

            for (int j = 0; j < count; ++j)
            {
                inLeft[j] = left.step (lineLeft[j], inLeft[j]);
                inRight[j] = right.step (lineRight[j], inRight[j]);
            }

            done += count;
            position += count;

            if (position >= length)
                position = 0;
        }

        position0 = position;
        sides[0].s1 = left.s1; sides[0].s2 = left.s2;
        sides[1].s1 = right.s1; sides[1].s2 = right.s2;
    }

private:
    struct Side
    {
        Sample wet, dry, feedback;
        double cutOffHz;
        int delay;
        double g = 0, h = 0, s1 = 0, s2 = 0;

        /** One sample: the echo read from the ring, the low-passed echo
            written back with the input, the mix returned.
        */
        Sample step (Sample& ringSample, Sample x) noexcept
        {
            const auto d = ringSample;
            const auto hp = h * ((double) d - (g + 1.0) * s1 - s2);
            const auto bp = g * hp + s1;
            s1 = bp + g * hp;
            const auto lp = g * bp + s2;
            s2 = lp + g * bp;

            auto written = x + feedback * (Sample) lp;

            if (! (std::abs (written) <= Sample (16)))
                written = std::isfinite (written) ? std::copysign (Sample (16), written) : Sample (0);

            ringSample = written;
            return d * wet + x * dry;
        }
    };

    const double sampleRate;
    const int ringLength;
    Side sides[2];
    std::vector<Sample> rings[2];
    int position0 = 0;
};

} // namespace velmora::bench
