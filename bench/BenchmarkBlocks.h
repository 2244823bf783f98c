#pragma once

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <random>

/** What every benchmark of the suite shares: the same seeded audio, the
    processor prepared as a host prepares it, the timed loop, and the
    pass-through copy of the same block that is the floor under every figure.
*/
namespace velmora::bench
{

inline constexpr double sampleRate = 48000.0;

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

/** Prepares the processor in its default layout, in the sample type's precision. */
template <typename Sample>
void prepare (juce::AudioProcessor& processor, int blockSize)
{
    processor.setProcessingPrecision (std::is_same_v<Sample, double> ? juce::AudioProcessor::doublePrecision
                                                                      : juce::AudioProcessor::singlePrecision);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

/** The timed loop: a fresh copy of the same block, processed in place;
    afterEachBlock runs outside the block, as another thread would (an
    editor, say).
*/
template <typename Sample, typename Processor, typename AfterEachBlock>
void processBlocks (benchmark::State& state, Processor& processor, AfterEachBlock&& afterEachBlock)
{
    const auto numSamples = (int) state.range (0);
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

template <typename Sample>
void processBlocks (benchmark::State& state, juce::AudioProcessor& processor)
{
    processBlocks<Sample> (state, processor, [] (juce::AudioProcessor&) {});
}

/** A new Processor, prepared, through the timed loop. */
template <typename Processor, typename Sample, typename AfterEachBlock>
void runProcessBlock (benchmark::State& state, AfterEachBlock&& afterEachBlock)
{
    Processor processor;
    prepare<Sample> (processor, (int) state.range (0));
    processBlocks<Sample> (state, processor, afterEachBlock);
}

template <typename Processor, typename Sample>
void processBlock (benchmark::State& state)
{
    runProcessBlock<Processor, Sample> (state, [] (Processor&) {});
}

/** The same copy of the block with nothing processed. */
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

/** Runs the registered benchmarks with JUCE initialised (parameter trees
    and editors expect it).
*/
inline int runBenchmarks (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace velmora::bench
