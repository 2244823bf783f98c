// The two panners, made through their factories: both processor classes are
// named SwaylaAudioProcessor, and the two headers share a file name.

#include "BenchmarkBlocks.h"

juce::AudioProcessor* velmoraCreate_swayla();
juce::AudioProcessor* velmoraCreate_swaylamac();

namespace
{
/** Parameter 0 of both panners at a normalised position: 0.5 is the centre,
    0.85 is pan 7 (Swayla's -10..10; the Mac edition's 0..20 fader at 17,
    the left channel delayed by 7 ms).
*/
template <typename Sample>
void processPanner (benchmark::State& state, juce::AudioProcessor* (*create)(), float position)
{
    const std::unique_ptr<juce::AudioProcessor> processor (create());
    processor->getParameters()[0]->setValueNotifyingHost (position);
    velmora::bench::prepare<Sample> (*processor, (int) state.range (0));
    velmora::bench::processBlocks<Sample> (state, *processor);
}

void inFloat (benchmark::State& state, juce::AudioProcessor* (*create)(), float position)   { processPanner<float> (state, create, position); }
void inDouble (benchmark::State& state, juce::AudioProcessor* (*create)(), float position)  { processPanner<double> (state, create, position); }

using velmora::bench::passThrough;
}

BENCHMARK_TEMPLATE (passThrough, float)->Arg (64)->Arg (512);
BENCHMARK_TEMPLATE (passThrough, double)->Arg (64)->Arg (512);

BENCHMARK_CAPTURE (inFloat, Swayla_pan0, velmoraCreate_swayla, 0.5f)->Arg (64)->Arg (512);
BENCHMARK_CAPTURE (inFloat, Swayla_pan7, velmoraCreate_swayla, 0.85f)->Arg (64)->Arg (512);
BENCHMARK_CAPTURE (inDouble, Swayla_pan0, velmoraCreate_swayla, 0.5f)->Arg (64)->Arg (512);
BENCHMARK_CAPTURE (inDouble, Swayla_pan7, velmoraCreate_swayla, 0.85f)->Arg (64)->Arg (512);
BENCHMARK_CAPTURE (inFloat, SwaylaMac_pan0, velmoraCreate_swaylamac, 0.5f)->Arg (64)->Arg (512);
BENCHMARK_CAPTURE (inFloat, SwaylaMac_pan7, velmoraCreate_swaylamac, 0.85f)->Arg (64)->Arg (512);

