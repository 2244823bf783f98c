/*
 * Times each dynamics processor's processBlock on seeded stereo noise, in float and double, with
 * blocks of 64 and 512 samples. The pass-through runs come first, since the copy they measure is
 * also part of every processor's figure.
 */
#include "CeilorAudioProcessor.h"
#include "SiboAudioProcessor.h"
#include "SqueezelAudioProcessor.h"
#include "ThumpaAudioProcessor.h"
#include "ZingoAudioProcessor.h"

#include "BenchmarkBlocks.h"

using velmora::bench::passThrough;
using velmora::bench::processBlock;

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

