// The instruction-count run (scripts/count-instructions.sh runs it under
// callgrind): every product's processBlock beside its hand-written limit
// (bench/limits), at 48 kHz on seeded stereo noise, 3 warm-up blocks then 100
// counted ones, in blocks of 512 and 64 samples, in float and double. Only the
// block calls count: each is wrapped in a callgrind collection toggle, and
// each run of 100 ends in a dump named "<row>|<precision>|<block>|<product or
// limit>". The limit's output is checked against the product's in every
// block; a difference ends the run with an error.
//
// instruction_counts [part of a row's name]    runs every row, or the matching ones

#include "limits/DynamicsLaws.h"
#include "limits/EchorLimit.h"
#include "limits/FilterChainLimit.h"
#include "limits/PannerLimits.h"
#include "limits/ScopioLimit.h"

#include "BenchmarkNoise.h"

#include "BandwickAudioProcessor.h"
#include "PekkoAudioProcessor.h"
#include "ScopioAudioProcessor.h"

#include <valgrind/callgrind.h>

#include <functional>
#include <iomanip>
#include <iostream>

// The panners share a class name and a header name: both come through their factories.
juce::AudioProcessor* velmoraCreate_sibo();
juce::AudioProcessor* velmoraCreate_squeezel();
juce::AudioProcessor* velmoraCreate_ceilor();
juce::AudioProcessor* velmoraCreate_thumpa();
juce::AudioProcessor* velmoraCreate_zingo();
juce::AudioProcessor* velmoraCreate_pekko();
juce::AudioProcessor* velmoraCreate_bandwick();
juce::AudioProcessor* velmoraCreate_echor();
juce::AudioProcessor* velmoraCreate_scopio();
juce::AudioProcessor* velmoraCreate_swayla();
juce::AudioProcessor* velmoraCreate_swaylamac();

namespace
{
using namespace velmora::bench;

constexpr int warmUpBlocks = 3, countedBlocks = 100;

template <typename Sample>
using MakeLimit = std::function<std::unique_ptr<LimitLoop<Sample>> (juce::AudioProcessor&)>;

template <template <typename> class Limit, typename Sample>
MakeLimit<Sample> makeLimit()
{
    return [] (juce::AudioProcessor& product) { return std::make_unique<Limit<Sample>> (product); };
}

template <class Law>
struct DynamicsOf
{
    template <typename Sample>
    using Limit = DynamicsLimit<Sample, Law>;
};

template <class Product, size_t numSections>
struct FilterChainOf
{
    template <typename Sample>
    using Limit = FilterChainLimit<Sample, Product, numSections>;
};

/** A line of the table: a product at the settings it is counted with. */
struct Row
{
    std::string name;
    juce::AudioProcessor* (*create)();
    std::function<void (juce::AudioProcessor&)> setUp;
    MakeLimit<float> floatLimit;
    MakeLimit<double> doubleLimit;                  // empty: the product runs in single precision only
    std::function<bool (juce::AudioProcessor&, const LimitLoop<float>*, const LimitLoop<double>*)> sameState = {};
};

template <template <typename> class Limit>
Row row (std::string name, juce::AudioProcessor* (*create)(), std::function<void (juce::AudioProcessor&)> setUp = {})
{
    return { std::move (name), create, std::move (setUp), makeLimit<Limit, float>(), makeLimit<Limit, double>() };
}

void setNormalised (juce::AudioProcessor& processor, int index, float value)
{
    processor.getParameters()[index]->setValueNotifyingHost (value);
}

void setById (juce::AudioProcessor& processor, const char* id, float value)
{
    auto& parameter = dynamic_cast<velmora::ProcessorFrame&> (processor).getParameterById (id);
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}

std::vector<Row> rows()
{
    std::vector<Row> table {
        row<DynamicsOf<SiboLaw>::Limit> ("Sibo", velmoraCreate_sibo),
        row<DynamicsOf<SqueezelLaw>::Limit> ("Squeezel", velmoraCreate_squeezel),
        row<DynamicsOf<CeilorLaw>::Limit> ("Ceilor", velmoraCreate_ceilor),
        row<DynamicsOf<ThumpaLaw>::Limit> ("Thumpa", velmoraCreate_thumpa),
        row<DynamicsOf<ZingoLaw>::Limit> ("Zingo!", velmoraCreate_zingo),

        // Both filters cutting, as in filter_benchmarks.
        row<FilterChainOf<PekkoAudioProcessor, 2>::Limit> ("Pekko", velmoraCreate_pekko, [] (auto& p)
        {
            setById (p, PekkoAudioProcessor::peakLowId, 0.5f);
            setById (p, PekkoAudioProcessor::peakHighId, 0.5f);
        }),
        row<FilterChainOf<BandwickAudioProcessor, 2>::Limit> ("Bandwick", velmoraCreate_bandwick, [] (auto& p)
        {
            setById (p, BandwickAudioProcessor::lowPassHzId, 5.0f);
            setById (p, BandwickAudioProcessor::enableLowId, 1.0f);
        }),

        row<EchorLimit> ("Echor (500 ms, feedback 0.5)", velmoraCreate_echor),
        row<ScopioLimit> ("Scopio", velmoraCreate_scopio),

        // Parameter 0 at 0.5 is the centre, at 0.85 pan 7 (the Mac edition's
        // fader at 17: the left channel delayed by 7 ms).
        row<SwaylaLimit> ("Swayla, pan 0", velmoraCreate_swayla, [] (auto& p) { setNormalised (p, 0, 0.5f); }),
        row<SwaylaLimit> ("Swayla, pan 7", velmoraCreate_swayla, [] (auto& p) { setNormalised (p, 0, 0.85f); }),
    };

    for (auto position : { 0.5f, 0.85f })
    {
        table.push_back ({ position == 0.5f ? "Swayla Mac edition, centre" : "Swayla Mac edition, pan 7",
                           velmoraCreate_swaylamac,
                           [position] (auto& p) { setNormalised (p, 0, position); },
                           [] (juce::AudioProcessor& p) { return std::make_unique<SwaylaMacLimit> (p); },
                           {} });
    }

    // Scopio's work is its FIFO: the limit's must hold the same samples.
    for (auto& r : table)
    {
        if (r.name == "Scopio")
        {
            r.sameState = [] (juce::AudioProcessor& product, const LimitLoop<float>* inFloat, const LimitLoop<double>* inDouble)
            {
                const auto& scopio = dynamic_cast<ScopioAudioProcessor&> (product);
                const ScopioFifo& fifo = inFloat != nullptr ? (const ScopioFifo&) dynamic_cast<const ScopioLimit<float>&> (*inFloat)
                                                            : dynamic_cast<const ScopioLimit<double>&> (*inDouble);

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < scopio::fftSize; ++i)
                        if (scopio.getFifoSample (ch, i) != fifo.fifo[(size_t) ch][(size_t) i])
                            return false;

                return scopio.getFifoIndex() == fifo.index;
            };
        }
    }

    return table;
}

/** Stereo in and out where the product takes it, else mono in and stereo out. */
void prepare (juce::AudioProcessor& processor, bool doublePrecision, int blockSize)
{
    juce::AudioProcessor::BusesLayout stereo;
    stereo.inputBuses.add (juce::AudioChannelSet::stereo());
    stereo.outputBuses.add (juce::AudioChannelSet::stereo());

    if (! processor.setBusesLayout (stereo))
    {
        auto monoIn = stereo;
        monoIn.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
        processor.setBusesLayout (monoIn);
    }

    processor.setProcessingPrecision (doublePrecision ? juce::AudioProcessor::doublePrecision
                                                      : juce::AudioProcessor::singlePrecision);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    // The dynamics timer would run on its own thread while blocks are counted.
    if (auto* timer = dynamic_cast<juce::HighResolutionTimer*> (&processor))
        timer->stopTimer();
}

/** Runs the blocks through process, counting the last countedBlocks of them
    under the given name, and returns what came out.
*/
template <typename Sample, typename Process>
juce::AudioBuffer<Sample> runCounted (const std::string& name, const juce::AudioBuffer<Sample>& input, int blockSize, Process&& process)
{
    juce::AudioBuffer<Sample> output (2, input.getNumSamples()), block (2, blockSize);
    CALLGRIND_ZERO_STATS;

    for (int b = 0; b < warmUpBlocks + countedBlocks; ++b)
    {
        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, input, ch, b * blockSize, blockSize);

        const auto counted = b >= warmUpBlocks;

        if (counted)
            CALLGRIND_TOGGLE_COLLECT;

        process (block);

        if (counted)
            CALLGRIND_TOGGLE_COLLECT;

        for (int ch = 0; ch < 2; ++ch)
            output.copyFrom (ch, b * blockSize, block, ch, 0, blockSize);
    }

    CALLGRIND_DUMP_STATS_AT (name.c_str());
    return output;
}

template <typename Sample>
bool countRow (const Row& row, const MakeLimit<Sample>& makeLimitFor, int blockSize)
{
    const auto precision = std::is_same_v<Sample, double> ? "double" : "float";
    const auto name = row.name + "|" + precision + "|" + std::to_string (blockSize) + "|";
    const auto input = makeNoise<Sample> ((warmUpBlocks + countedBlocks) * blockSize);

    const std::unique_ptr<juce::AudioProcessor> product (row.create());

    if (row.setUp)
        row.setUp (*product);

    prepare (*product, std::is_same_v<Sample, double>, blockSize);
    const auto limit = makeLimitFor (*product);
    juce::MidiBuffer midi;

    const auto fromProduct = runCounted (name + "product", input, blockSize, [&] (juce::AudioBuffer<Sample>& block)
    {
        product->processBlock (block, midi);
    });

    const auto fromLimit = runCounted (name + "limit", input, blockSize, [&] (juce::AudioBuffer<Sample>& block)
    {
        const juce::ScopedNoDenormals noDenormals;
        limit->process (block.getArrayOfWritePointers(), blockSize);
    });

    for (int ch = 0; ch < 2; ++ch)
    {
        for (int i = 0; i < input.getNumSamples(); ++i)
        {
            if (fromProduct.getSample (ch, i) != fromLimit.getSample (ch, i))
            {
                std::cerr << std::setprecision (17) << name << ": the limit's sample " << i << " of channel " << ch << " is "
                          << fromLimit.getSample (ch, i) << ", the product's " << fromProduct.getSample (ch, i) << "\n";
                return false;
            }
        }
    }

    const LimitLoop<float>* floatLimit = nullptr;
    const LimitLoop<double>* doubleLimit = nullptr;

    if constexpr (std::is_same_v<Sample, float>)
        floatLimit = limit.get();
    else
        doubleLimit = limit.get();

    if (row.sameState && ! row.sameState (*product, floatLimit, doubleLimit))
    {
        std::cerr << name << ": the limit's state differs from the product's\n";
        return false;
    }

    std::cout << name << " the limit gives the product's output bit for bit\n";
    return true;
}
}

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const std::string only = argc > 1 ? argv[1] : "";
    auto allSame = true;

    for (const auto& row : rows())
    {
        if (row.name.find (only) == std::string::npos)
            continue;

        for (auto blockSize : { 512, 64 })
            allSame = countRow<float> (row, row.floatLimit, blockSize) && allSame;

        if (row.doubleLimit)
            for (auto blockSize : { 512, 64 })
                allSame = countRow<double> (row, row.doubleLimit, blockSize) && allSame;
    }

    return allSame ? 0 : 1;
}
