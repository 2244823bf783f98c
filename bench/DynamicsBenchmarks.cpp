#include "CeilorAudioProcessor.h"
#include "SiboAudioProcessor.h"
#include "SqueezelAudioProcessor.h"
#include "ThumpaAudioProcessor.h"
#include "ZingoAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <random>

namespace
{
constexpr double sampleRate = 48000.0;

/** A stereo block of seeded noise, so every run processes the same audio. */
template <typename Sample>
juce::AudioBuffer<Sample> makeNoise (int numSamples)
{
    std::mt19937 generator (1234);
    std::uniform_real_distribution<double> distribution (-0.5, 0.5);

    juce::AudioBuffer<Sample> buffer (2, numSamples);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, (Sample) distribution (generator));

    return buffer;
}

template <typename Processor, typename Sample>
void processBlock (benchmark::State& state)
{
    const auto numSamples = (int) state.range (0);

    Processor processor;
    processor.setProcessingPrecision (std::is_same_v<Sample, double> ? juce::AudioProcessor::doublePrecision
                                                                      : juce::AudioProcessor::singlePrecision);
    processor.setRateAndBufferSizeDetails (sampleRate, numSamples);
    processor.prepareToPlay (sampleRate, numSamples);

    const auto source = makeNoise<Sample> (numSamples);
    auto buffer = source;
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        buffer.makeCopyOf (source, true);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.SetItemsProcessed (state.iterations() * numSamples);
}

/** The same copy of the block with nothing processed: the floor under every figure. */
template <typename Sample>
void passThrough (benchmark::State& state)
{
    const auto numSamples = (int) state.range (0);
    const auto source = makeNoise<Sample> (numSamples);
    auto buffer = source;

    for (auto _ : state)
    {
        buffer.makeCopyOf (source, true);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * numSamples);
}
}

BENCHMARK_TEMPLATE (passThrough, float)->Arg (64)->Arg (512);
BENCHMARK_TEMPLATE (passThrough, double)->Arg (64)->Arg (512);
#define VELMORA_BENCHMARK_PRODUCT(Processor) \
    BENCHMARK_TEMPLATE (processBlock, Processor, float)->Arg (64)->Arg (512); \
    BENCHMARK_TEMPLATE (processBlock, Processor, double)->Arg (64)->Arg (512);

VELMORA_BENCHMARK_PRODUCT (SiboAudioProcessor)
VELMORA_BENCHMARK_PRODUCT (SqueezelAudioProcessor)
VELMORA_BENCHMARK_PRODUCT (CeilorAudioProcessor)
VELMORA_BENCHMARK_PRODUCT (ThumpaAudioProcessor)
VELMORA_BENCHMARK_PRODUCT (ZingoAudioProcessor)

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
