// Pekko and Bandwick beside the plain JUCE composition they replace: a
// dsp::ProcessorChain whose filters get coefficients freshly made with
// Coefficients::make* every block (an allocation and a free per filter per
// block).

#include "BenchmarkBlocks.h"

#include "BandwickAudioProcessor.h"
#include "PekkoAudioProcessor.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
using namespace juce::dsp;

// One mono IIR filter per channel, all reading the single coefficients object in state, so writing
// into that object retunes both channels at once.
template <typename Sample>
using Duplicated = ProcessorDuplicator<IIR::Filter<Sample>, IIR::Coefficients<Sample>>;

/** Trim, then two peak filters, their coefficients made afresh every block. */
template <typename Sample>
struct JucePeakChain
{
    ProcessorChain<Gain<Sample>, Duplicated<Sample>, Duplicated<Sample>> chain;
    double rate = 0.0;

    void prepare (double sampleRate, int blockSize)
    {
        // Kept because process works out its coefficients at this rate again for every block.
        rate = sampleRate;
        chain.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
    }

    void process (juce::AudioBuffer<Sample>& buffer)
    {
        using C = IIR::Coefficients<Sample>;
        // Trim at unity, then peaks at 500 Hz and 1000 Hz with gain factor 0.5, about -6 dB as in
        // pekko. The leading * copies the new values into the shared state object; replacing the
        // pointer instead would leave the duplicator's existing filters on the old coefficients.
        chain.template get<0>().setGainLinear ((Sample) 1.0f);
        *chain.template get<1>().state = *C::makePeakFilter (rate, (Sample) (0.5f * 1000.0f), (Sample) 0.70710677f, (Sample) 0.5f);
        *chain.template get<2>().state = *C::makePeakFilter (rate, (Sample) (1.0f * 1000.0f), (Sample) 0.70710677f, (Sample) 0.5f);

        // The block only refers to the buffer's memory and the context writes over its input, so
        // the result lands in the buffer runBlocks reads afterwards.
        AudioBlock<Sample> block (buffer);
        chain.process (ProcessContextReplacing<Sample> (block));
    }
};

/** Trim ramp, then a high-pass and a low-pass, made afresh every block. */
template <typename Sample>
struct JucePassPair
{
    Duplicated<Sample> highPass, lowPass;
    double rate = 0.0;

    void prepare (double sampleRate, int blockSize)
    {
        rate = sampleRate;
        highPass.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
        lowPass.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
    }

    void process (juce::AudioBuffer<Sample>& buffer)
    {
        using C = IIR::Coefficients<Sample>;
        // Start and end gain are both 1, so the trim leaves the sample values as they are.
        buffer.applyGainRamp (0, buffer.getNumSamples(), (Sample) 1.0, (Sample) 1.0);

        // Both filters use this one view in series: the high-pass at 100 Hz writes its result
        // back, and the low-pass at 5000 Hz then reads it.
        AudioBlock<Sample> block (buffer);
        *highPass.state = *C::makeHighPass (rate, (Sample) (0.1f * 1000.0f), (Sample) 0.70710677f);
        highPass.process (ProcessContextReplacing<Sample> (block));
        *lowPass.state = *C::makeLowPass (rate, (Sample) (5.0f * 1000.0f), (Sample) 0.70710677f);
        lowPass.process (ProcessContextReplacing<Sample> (block));
    }
};

/** The products with both filters cutting: Pekko's bands at -6 dB, both of
    Bandwick's filters on (the low-pass at 5 kHz).
*/
template <typename Sample>
void pekko (benchmark::State& state)
{
    PekkoAudioProcessor processor;
    // setValueNotifyingHost takes a normalised 0..1 value, so the gain factor 0.5 first goes
    // through each parameter's own range. This comes before prepare, so prepareToPlay already runs
    // with these settings.
    for (auto* id : { PekkoAudioProcessor::peakLowId, PekkoAudioProcessor::peakHighId })
        processor.getParameterById (id).setValueNotifyingHost (processor.getParameterById (id).convertTo0to1 (0.5f));

    velmora::bench::prepare<Sample> (processor, (int) state.range (0));
    velmora::bench::processBlocks<Sample> (state, processor);
}

template <typename Sample>
void bandwick (benchmark::State& state)
{
    BandwickAudioProcessor processor;
    // The parameter counts in kHz, so 5.0 matches the 5000 Hz of JucePassPair. The switch below
    // needs no conversion: 1.0 is the top of the normalised range.
    auto& lowPassHz = processor.getParameterById (BandwickAudioProcessor::lowPassHzId);
    lowPassHz.setValueNotifyingHost (lowPassHz.convertTo0to1 (5.0f));
    processor.getParameterById (BandwickAudioProcessor::enableLowId).setValueNotifyingHost (1.0f);
    velmora::bench::prepare<Sample> (processor, (int) state.range (0));
    velmora::bench::processBlocks<Sample> (state, processor);
}

template <template <typename> class Composition, typename Sample>
void juceComposition (benchmark::State& state)
{
    // Built and prepared ahead of the timed loop, so only process is measured, its coefficient
    // allocations included. Filter state carries over between iterations.
    Composition<Sample> composition;
    composition.prepare (velmora::bench::sampleRate, (int) state.range (0));
    velmora::bench::runBlocks (state, velmora::bench::makeNoise<Sample> ((int) state.range (0)),
                               [&] (juce::AudioBuffer<Sample>& buffer) { composition.process (buffer); });
}

// Wrappers with the sample type as their only template argument, so they register just like the
// products.
template <typename Sample> void jucePeakChain (benchmark::State& state)   { juceComposition<JucePeakChain, Sample> (state); }
template <typename Sample> void jucePassPair (benchmark::State& state)    { juceComposition<JucePassPair, Sample> (state); }

using velmora::bench::passThrough;
}

BENCHMARK_TEMPLATE (passThrough, float)->Arg (64)->Arg (512);
BENCHMARK_TEMPLATE (passThrough, double)->Arg (64)->Arg (512);

BENCHMARK_TEMPLATE (pekko, float)->Arg (64)->Arg (512);
BENCHMARK_TEMPLATE (jucePeakChain, float)->Arg (64)->Arg (512);
BENCHMARK_TEMPLATE (pekko, double)->Arg (64)->Arg (512);
BENCHMARK_TEMPLATE (jucePeakChain, double)->Arg (64)->Arg (512);

BENCHMARK_TEMPLATE (bandwick, float)->Arg (64)->Arg (512);
BENCHMARK_TEMPLATE (jucePassPair, float)->Arg (64)->Arg (512);
BENCHMARK_TEMPLATE (bandwick, double)->Arg (64)->Arg (512);
BENCHMARK_TEMPLATE (jucePassPair, double)->Arg (64)->Arg (512);
