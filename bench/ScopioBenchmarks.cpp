#include "ScopioAudioProcessor.h"
#include "BandAnalysis.h"

#include "BenchmarkBlocks.h"

using velmora::bench::passThrough;
using velmora::bench::processBlock;

namespace
{
/** processBlock while an editor takes every frame at once: each full FIFO is
    then handed over (a clear and a copy of both rows), where with no editor
    open every full FIFO after the first is dropped.
*/
template <typename Sample>
void processBlockWithEditor (benchmark::State& state)
{
    velmora::bench::runProcessBlock<ScopioAudioProcessor, Sample> (state, [] (ScopioAudioProcessor& processor)
    {
        processor.frameHandOff.take ([] (scopio::AnalysisFrame& frame) { benchmark::DoNotOptimize (frame[0].data()); });
    });
}

scopio::AnalysisFrame noiseFrame()
{
    const auto noise = velmora::bench::makeNoise<float> (scopio::fftSize);
    scopio::AnalysisFrame frame {};

    for (int ch = 0; ch < scopio::numFrameChannels; ++ch)
        std::copy_n (noise.getReadPointer (ch), scopio::fftSize, frame[(size_t) ch].begin());

    return frame;
}

/** The editor's analysis of one frame, both channels: two 4096-point
    transforms, the peak hold and the band grouping. The frame is transformed
    in place, so each run starts from a copy (timed as frameCopy).
*/
void analyseFrame (benchmark::State& state)
{
    const juce::dsp::FFT fft (scopio::fftOrder);
    scopio::BandAnalysis analysis;
    const auto source = noiseFrame();
    auto frame = source;

    for (auto _ : state)
    {
        frame = source;
        analysis.analyse (frame, fft, velmora::bench::sampleRate, 0.97f);
        benchmark::DoNotOptimize (analysis.getBandLevel (0, 0));
    }
}

void frameCopy (benchmark::State& state)
{
    const auto source = noiseFrame();
    auto frame = source;

    for (auto _ : state)
    {
        frame = source;
        benchmark::DoNotOptimize (frame[0].data());
        benchmark::ClobberMemory();
    }
}
}

BENCHMARK_TEMPLATE (passThrough, float)->Arg (64)->Arg (512);
BENCHMARK_TEMPLATE (passThrough, double)->Arg (64)->Arg (512);
BENCHMARK_TEMPLATE (processBlock, ScopioAudioProcessor, float)->Arg (64)->Arg (512);
BENCHMARK_TEMPLATE (processBlock, ScopioAudioProcessor, double)->Arg (64)->Arg (512);
BENCHMARK_TEMPLATE (processBlockWithEditor, float)->Arg (64)->Arg (512);
BENCHMARK_TEMPLATE (processBlockWithEditor, double)->Arg (64)->Arg (512);
BENCHMARK (analyseFrame);
BENCHMARK (frameCopy);

