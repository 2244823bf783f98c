#pragma once

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <random>

/** What every product's benchmark shares: a block of seeded noise, the
    product's processBlock on it, and the plain copy of the same block that
    every figure stands beside.
*/
namespace velmora::bench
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
void prepare (Processor& processor, int numSamples)
{
    processor.setProcessingPrecision (std::is_same_v<Sample, double> ? juce::AudioProcessor::doublePrecision
                                                                      : juce::AudioProcessor::singlePrecision);
    processor.setRateAndBufferSizeDetails (sampleRate, numSamples);
    processor.prepareToPlay (sampleRate, numSamples);
}

/** The product's processBlock on a fresh copy of the block; afterEachBlock
    runs outside the block, as another thread would (an editor, say).
*/
template <typename Processor, typename Sample, typename AfterEachBlock>
void runProcessBlock (benchmark::State& state, AfterEachBlock&& afterEachBlock)
{
    const auto numSamples = (int) state.range (0);

    Processor processor;
    prepare<Processor, Sample> (processor, numSamples);

    const auto source = makeNoise<Sample> (numSamples);
    auto buffer = source;
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        buffer.makeCopyOf (source, true);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        afterEachBlock (processor);
    }

    state.SetItemsProcessed (state.iterations() * numSamples);
}

template <typename Processor, typename Sample>
void processBlock (benchmark::State& state)
{
    runProcessBlock<Processor, Sample> (state, [] (Processor&) {});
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

/** main() of a benchmark executable: JUCE's GUI services live for the run. */
inline int runBenchmarks (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace velmora::bench
