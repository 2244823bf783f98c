// Echor's block beside a pass-through and beside the same stereo feedback
// delay written with JUCE's own DelayLine and StateVariableTPTFilter.

#include "EchorAudioProcessor.h"

#include "BenchmarkBlocks.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
using namespace velmora::bench;

constexpr float feedback = 0.5f;

/** Echor at its defaults (feedback 0.5, 20 kHz, both signals in full) with
    the benchmark's delay time on both sides.
*/
template <typename Sample>
void echor (benchmark::State& state)
{
    const auto numSamples = (int) state.range (0);
    const auto delayMs = (float) state.range (1);

    EchorAudioProcessor processor;

    for (auto* id : { EchorAudioProcessor::delayTimeLeftId, EchorAudioProcessor::delayTimeRightId })
    {
        auto* parameter = processor.valueTreeState.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (delayMs));
    }

    prepare<Sample> (processor, numSamples);

    juce::MidiBuffer midi;
    runBlocks (state, makeNoise<Sample> (numSamples), [&] (auto& buffer) { processor.processBlock (buffer, midi); });
}

/** The same delay from JUCE's pieces: per side a DelayLine without
    interpolation and a StateVariableTPTFilter low-pass at Q = 1 in the
    feedback path, the echo and the input in full in the output.
*/
template <typename Sample>
void juceDelay (benchmark::State& state)
{
    const auto numSamples = (int) state.range (0);
    const auto delaySamples = (Sample) (state.range (1) * sampleRate / 1000.0);

    juce::dsp::DelayLine<Sample, juce::dsp::DelayLineInterpolationTypes::None> line ((int) (1.5 * sampleRate));
    juce::dsp::StateVariableTPTFilter<Sample> lowPass[2];

    line.prepare ({ sampleRate, (juce::uint32) numSamples, 2 });
    line.setDelay (delaySamples);

    for (auto& filter : lowPass)
    {
        filter.prepare ({ sampleRate, (juce::uint32) numSamples, 1 });
        filter.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
        filter.setCutoffFrequency ((Sample) 20000);
        filter.setResonance ((Sample) 1);
    }

    runBlocks (state, makeNoise<Sample> (numSamples), [&] (auto& buffer)
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            auto* samples = buffer.getWritePointer (ch);

            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const auto x = samples[i];
                const auto d = line.popSample (ch);
                line.pushSample (ch, x + (Sample) feedback * lowPass[ch].processSample (0, d));
                samples[i] = d + x;
            }
        }
    });
}
}

BENCHMARK_TEMPLATE (passThrough, float)->Arg (64)->Arg (512);
BENCHMARK_TEMPLATE (passThrough, double)->Arg (64)->Arg (512);

#define VELMORA_DELAY_BENCHMARK(function) \
    BENCHMARK_TEMPLATE (function, float)->ArgsProduct ({ { 64, 512 }, { 500, 1500 } }); \
    BENCHMARK_TEMPLATE (function, double)->ArgsProduct ({ { 64, 512 }, { 500, 1500 } });

VELMORA_DELAY_BENCHMARK (echor)
VELMORA_DELAY_BENCHMARK (juceDelay)
