#pragma once

#include "BenchmarkNoise.h"

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>

/** What every benchmark of the suite shares: the same seeded audio, the
    processor prepared as a host prepares it, the timed loop, and the
    pass-through copy of the same block that is the floor under every figure.
*/
namespace velmora::bench
{


/** Prepares the processor in its default layout, in the sample type's precision. */
template <typename Sample>
void prepare (juce::AudioProcessor& processor, int blockSize)
{
    processor.setProcessingPrecision (std::is_same_v<Sample, double> ? juce::AudioProcessor::doublePrecision
                                                                      : juce::AudioProcessor::singlePrecision);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

/** The timed loop: a fresh copy of the source block each iteration, handed
    to process, which works on it in place.
*/
template <typename Sample, typename Process>
void runBlocks (benchmark::State& state, const juce::AudioBuffer<Sample>& source, Process&& process)
{
    auto buffer = source;

    for (auto _ : state)
    {
        buffer.makeCopyOf (source, true);
        process (buffer);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.SetItemsProcessed (state.iterations() * source.getNumSamples());
}

/** The processor's processBlock in the timed loop on seeded noise;
    afterEachBlock runs outside the block, as another thread would (an
    editor, say).
*/
template <typename Sample, typename Processor, typename AfterEachBlock>
void processBlocks (benchmark::State& state, Processor& processor, AfterEachBlock&& afterEachBlock)
{
    juce::MidiBuffer midi;

    runBlocks (state, makeNoise<Sample> ((int) state.range (0)), [&] (juce::AudioBuffer<Sample>& buffer)
    {
        processor.processBlock (buffer, midi);
        afterEachBlock (processor);
    });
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

/** The same copy of the block with nothing processed: the floor under every figure. */
template <typename Sample>
void passThrough (benchmark::State& state)
{
    runBlocks (state, makeNoise<Sample> ((int) state.range (0)), [] (juce::AudioBuffer<Sample>&)
    {
        benchmark::ClobberMemory();
    });
}

} // namespace velmora::bench
