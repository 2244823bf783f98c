#pragma once

#include "LimitLoop.h"

#include "OnePoleSection.h"

#include "dsp/SharedCoefficientFilters.h"

#include <vector>

namespace velmora::bench
{

/** Swayla at the count's settings (stereo in, volume at 1, so it does not
    ramp): the processed channel low-passed (unless the pan is 0), written
    into its delay line and read back delayed, times the pan gain ramped in
    double; in one loop per stretch between wraps, filter and gain in locals.
*/
template <typename Sample>
class SwaylaLimit final : public LimitLoop<Sample>
{
public:
    explicit SwaylaLimit (juce::AudioProcessor& product)
        : sampleRate (product.getSampleRate()),
          pan ((double) rawValue (product, "pan")),
          length ((int) (sampleRate * 0.01) + 1),
          channel (pan < 0.0 ? 1 : 0)
    {
        for (auto& line : lines)
            line.assign ((size_t) length, Sample (0));
    }

    void process (Sample* const* io, int n) noexcept override
    {
        auto target = 1.0;
        auto filter = lowPass;
        const auto filtered = pan != 0.0;

        if (filtered)
        {
            const auto amount = std::abs (pan);
            const auto cutOff = velmora::limitBelowNyquist (20000.0 - amount * 1000.0, sampleRate);
            const auto delay = juce::jmin ((int) (amount * sampleRate * 0.00005), length - 1);

            filter.design (juce::dsp::IIR::ArrayCoefficients<Sample>::makeLowPass (sampleRate, (Sample) cutOff));
            read[channel] = (write[channel] + length - delay) % length;
            target = (double) (Sample) (1.0 - std::abs (pan * 0.1) * 0.3);
        }

        const auto increment = (Sample) ((target - panGain) / n);
        auto* samples = io[channel];
        auto* line = lines[channel].data();
        auto r = read[channel], w = write[channel];
        auto gain = panGain;
        Sample lastFiltered = 0;

        for (int done = 0; done < n;)
        {
            const auto count = juce::jmin (n - done, length - r, length - w);
            auto* in = samples + done;
            const auto* from = line + r;
            auto* to = line + w;

            if (filtered)
            {
                for (int k = 0; k < count; ++k)
                {
                    lastFiltered = filter.step (in[k]);
                    to[k] = lastFiltered;
                    in[k] = (Sample) ((double) from[k] * gain);
                    gain += increment;
                }
            }
            else
            {
                for (int k = 0; k < count; ++k)
                {
                    to[k] = in[k];
                    in[k] = (Sample) ((double) from[k] * gain);
                    gain += increment;
                }
            }

            done += count;
            r += count;
            w += count;

            if (r == length) r = 0;
            if (w == length) w = 0;
        }

        if (filtered)
        {
            filter.endBlock (lastFiltered);
            lowPass = filter;
        }

        read[channel] = r;
        write[channel] = w;
        panGain = target;
    }

private:
    const double sampleRate, pan;
    const int length, channel;
    std::vector<Sample> lines[2];
    int read[2] {}, write[2] {};
    double panGain = 1.0;
    BiquadLoop<Sample> lowPass;
};

/** The Mac edition at the count's settings: per channel the main tap, and the
    depth tap through its low-pass and high-pass (the edition's own section
    type), in one loop per stretch between wraps of the three positions, the
    sections' states in locals.
*/
class SwaylaMacLimit final : public LimitLoop<float>
{
public:
    explicit SwaylaMacLimit (juce::AudioProcessor& product)
        : sampleRate (product.getSampleRate()),
          panDelay ((double) product.getParameters()[0]->getValue()),
          panDepth ((double) product.getParameters()[1]->getValue()),
          length (juce::jmax (5760, (int) (sampleRate / 1000.0 * 40.0) + 1))
    {
        for (auto& line : lines)
            line.assign ((size_t) length, 0.0f);
    }

    void process (float* const* io, int n) noexcept override
    {
        // Mono in: the host's one channel is copied to the second.
        std::copy (io[0], io[0] + n, io[1]);

        const auto delayOnFader = panDelay * 20.0;
        const auto depth = panDepth * 40.0;
        const double channelDelay[] = { delayOnFader >= 10.0 ? delayOnFader - 10.0 : 0.0,
                                        delayOnFader <= 10.0 ? 10.0 - delayOnFader : 0.0 };
        const auto samplesPerMs = sampleRate / 1000.0;
        auto tapOf = [this] (double samples) { return (int) juce::jmin (samples, (double) (length - 1)); };

        for (int c = 0; c < 2; ++c)
        {
            const auto tap = tapOf (samplesPerMs * channelDelay[c]);
            const auto depthTap = tapOf (samplesPerMs * depth);
            auto write = writePosition[c];
            auto read = (write + length - tap) % length;
            auto depthRead = (write + length - depthTap) % length;

            auto lowPass = lowPassSections[c], highPass = highPassSections[c];
            lowPass.makeLowPass (20000.0 - 400.0 * (depth + channelDelay[c]), sampleRate);
            highPass.makeHighPass (300.0, sampleRate);

            const auto mainGain = 1.0 - channelDelay[c] / 20.0;
            auto* samples = io[c];
            auto* line = lines[c].data();

            for (int done = 0; done < n;)
            {
                const auto count = std::min ({ n - done, length - write, length - read, length - depthRead });
                auto* x = samples + done;
                auto* to = line + write;
                const auto* from = line + read;
                const auto* depthFrom = line + depthRead;

                for (int i = 0; i < count; ++i)
                {
                    to[i] = x[i];
                    const auto main = (float) ((double) from[i] * mainGain);
                    const auto lowPassed = (double) (float) lowPass.step ((double) (depthFrom[i] * 0.5f));
                    x[i] = (float) highPass.step (lowPassed) + main;
                }

                done += count;
                write = (write + count) % length;
                read = (read + count) % length;
                depthRead = (depthRead + count) % length;
            }

            writePosition[c] = write;
            lowPass.restartIfOutOfBounds();
            highPass.restartIfOutOfBounds();
            lowPassSections[c] = lowPass;
            highPassSections[c] = highPass;
        }
    }

private:
    using OnePole = swaylamac::OnePoleSection;

    const double sampleRate, panDelay, panDepth;
    const int length;
    std::vector<float> lines[2];
    int writePosition[2] {};
    OnePole lowPassSections[2], highPassSections[2];
};

} // namespace velmora::bench
