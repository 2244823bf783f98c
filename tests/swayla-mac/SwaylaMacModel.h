/*
 * Works out the output of a two-channel delay panner in plain steps. Each process call copies
 * channel 0 over channel 1, derives taps and filter coefficients from the two settings, then runs
 * each channel through its own circular line. An attenuated main tap is summed with a halved depth
 * tap that has passed a low-pass and then a high-pass. Line, positions and filter states carry
 * over between calls, so blocks must come in stream order.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace velmora::test
{

/** The Mac edition's block as its steps give it, written out plainly with
    the edition's own numbers. Two mends differ: the line holds 5760 samples
    up to 144 kHz and the longest tap plus one above, and a reset silences
    the sections too.
*/
class SwaylaMacModel
{
public:
    explicit SwaylaMacModel (double rate)
        : sampleRate (rate),
          length (std::max (5760, (int) (rate / 1000.0 * 40.0) + 1)),
          line (2, std::vector<float> ((size_t) length, 0.0f))
    {
    }

    // The coefficients can stay as they are, since process sets them before it filters a sample.
    void reset()
    {
        for (auto& channel : line)
            std::fill (channel.begin(), channel.end(), 0.0f);

        for (int c = 0; c < 2; ++c)
        {
            readPosition[c] = writePosition[c] = depthReadPosition[c] = depthWritePosition[c] = 0;
            lowPass[c].x1 = lowPass[c].y1 = highPass[c].x1 = highPass[c].y1 = 0.0;
        }
    }

    void process (juce::AudioBuffer<float>& buffer, double panDelay, double panDepth)
    {
        const auto n = buffer.getNumSamples();

        if (n > 0 && ! buffer.hasBeenCleared())
            buffer.copyFrom (1, 0, buffer, 0, 0, n);

        const auto D = panDelay * 20.0;
        const auto depth = panDepth * 40.0;
        // For settings from 0 to 1 at most one channel is delayed: a pan delay of 0.75 gives D =
        // 15 and d = { 5, 0 }, so the left lags by 5 ms.
        const double d[] = { D >= 10.0 ? D - 10.0 : 0.0, D <= 10.0 ? 10.0 - D : 0.0 };
        const auto spm = sampleRate / 1000.0;
        const auto fs = sampleRate;
        constexpr double pi = 3.141592653589793238;

        for (int c = 0; c < 2; ++c)
        {
            // Adding length first keeps the dividend from going negative: at 48 kHz a 10 ms tap
            // from position 0 lands on 5760 - 480 = 5280.
            readPosition[c] = (writePosition[c] + length - (int) (spm * d[c])) % length;
            depthReadPosition[c] = (depthWritePosition[c] + length - (int) (spm * depth)) % length;

            const auto wl = 2.0 * pi * (20000.0 - 400.0 * (depth + d[c]));
            lowPass[c].c0 = lowPass[c].c1 = wl / (2.0 * fs + wl);
            lowPass[c].c2 = (2.0 * fs - wl) / (2.0 * fs + wl);

            const auto wh = 2.0 * pi * 300.0;
            highPass[c].c0 = 2.0 * fs / (wh + 2.0 * fs);
            highPass[c].c1 = -highPass[c].c0;
            highPass[c].c2 = (2.0 * fs - wh) / (2.0 * fs + wh);
        }

        for (int c = 0; c < 2; ++c)
        {
            auto* x = buffer.getWritePointer (c);
            auto& l = line[(size_t) c];

            for (int i = 0; i < n; ++i)
            {
                // Written before the taps are read, so a delay of zero gives the current sample.
                l[(size_t) writePosition[c]] = x[i];
                const auto main = (float) ((double) l[(size_t) readPosition[c]] * (1.0 - d[c] / 20.0));
                const auto t = (double) (l[(size_t) depthReadPosition[c]] * 0.5f);
                const auto y = lowPass[c].step (t);
                // The state inside the section stays double; the value passed on is rounded to
                // float, which affects the final bits.
                const auto u = (double) (float) y;
                const auto z = highPass[c].step (u);
                x[i] = (float) z + main;

                for (auto* p : { &readPosition[c], &writePosition[c], &depthReadPosition[c], &depthWritePosition[c] })
                    *p = *p > length - 2 ? 0 : *p + 1;
            }
        }
    }

private:
    struct Section
    {
        double c0 = 0, c1 = 0, c2 = 0, x1 = 0, y1 = 0;

        double step (double x)
        {
            const auto y = c2 * y1 + (c1 * x1 + c0 * x);
            x1 = x;
            y1 = y;
            return y;
        }
    };

    const double sampleRate;
    // Must stay declared before line, whose initialiser reads it.
    const int length;
    std::vector<std::vector<float>> line;
    int readPosition[2] {}, writePosition[2] {}, depthReadPosition[2] {}, depthWritePosition[2] {};
    Section lowPass[2], highPass[2];
};

} // namespace velmora::test
