#include "CeilorAudioProcessor.h"
#include "SiboAudioProcessor.h"
#include "SqueezelAudioProcessor.h"
#include "ThumpaAudioProcessor.h"
#include "ZingoAudioProcessor.h"

#include "BenchmarkBlocks.h"

namespace
{
template <typename Processor, typename Sample>
void processBlock (benchmark::State& state)
{
    Processor processor;
    velmora::bench::prepare<Sample> (processor, (int) state.range (0));
    velmora::bench::processBlocks<Sample> (state, processor);
}

using velmora::bench::passThrough;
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
    return velmora::bench::runBenchmarks (argc, argv);
}
