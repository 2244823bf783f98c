#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace velmora::test
{

/** Swayla's block as its steps give it, written out plainly: the volume ramp
    of JUCE's applyGainRamp, a new low-pass coefficients object copied into a
    ProcessorDuplicator every block, whose first filter runs on a one-channel
    block, and the per-sample delay and gain loop. Only the mend that keeps
    the cut-off below Nyquist is added. The processor must give the same
    samples, bit for bit.
*/
template <typename Sample>
class SwaylaModel
{
public:
    using Coefficients = juce::dsp::IIR::Coefficients<Sample>;

    void prepare (double rate, int blockSize)
    {
        sampleRate = rate;
        delayLength = (int) (rate * 0.01) + 1;
        lines.setSize (2, delayLength);
        lowPass.prepare ({ rate, (juce::uint32) blockSize, 2 });
        reset (1.0);
    }

    void reset (double volume)
    {
        previousVolume = volume;
        panGain = 1.0;
        lines.clear();
        lowPass.reset();
        readIndex = {};
        writeIndex = {};
    }

    void process (juce::AudioBuffer<Sample>& buffer, double volume, double pan, bool monoInput)
    {
        const auto s = buffer.getNumSamples();

        if (monoInput && s > 0 && ! buffer.hasBeenCleared())
            buffer.copyFrom (1, 0, buffer, 0, 0, s);

        for (int c = 0; c < buffer.getNumChannels(); ++c)
            buffer.applyGainRamp (c, 0, s, (Sample) previousVolume, (Sample) volume);

        previousVolume = volume;

        const auto ch = pan < 0.0 ? 1 : 0;
        auto g = 1.0;

        if (pan != 0.0)
        {
            const auto fc = juce::jmin (20000.0 - std::abs (pan) * 1000.0, 0.49 * sampleRate);
            *lowPass.state = *Coefficients::makeLowPass (sampleRate, (Sample) fc);

            juce::dsp::AudioBlock<Sample> block (buffer);
            auto one = block.getSingleChannelBlock ((size_t) ch);
            lowPass.process (juce::dsp::ProcessContextReplacing<Sample> (one));

            const auto d = (int) (std::abs (pan) * sampleRate * 0.00005);
            readIndex[(size_t) ch] = (writeIndex[(size_t) ch] + delayLength - d) % delayLength;
            g = (double) (Sample) (1.0 - std::abs (pan * 0.1) * 0.3);
        }

        if (s > 0)
        {
            const auto increment = (Sample) ((g - panGain) / s);
            auto r = readIndex[(size_t) ch], w = writeIndex[(size_t) ch];
            auto* x = buffer.getWritePointer (ch);
            auto* line = lines.getWritePointer (ch);

            for (int k = 0; k < s; ++k)
            {
                line[w] = x[k];
                x[k] = (Sample) ((double) line[r] * panGain);
                panGain += increment;
                r = (r + 1) % delayLength;
                w = (w + 1) % delayLength;
            }

            readIndex[(size_t) ch] = r;
            writeIndex[(size_t) ch] = w;
        }

        panGain = g;
    }

private:
    double sampleRate = 0.0;
    int delayLength = 0;
    double previousVolume = 1.0, panGain = 1.0;
    juce::AudioBuffer<Sample> lines;
    std::array<int, 2> readIndex {}, writeIndex {};
    juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<Sample>, Coefficients> lowPass;
};

} // namespace velmora::test
