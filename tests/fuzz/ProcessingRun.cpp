/*
 * Turns a string of bytes into a host's session with one new product instance and collects what
 * goes wrong. The bytes are consumed strictly in order: product, sample rate, block size, flags,
 * then steps, each of which reads its own operands. Steps that process audio fill a block, run it
 * under a probe and judge the output, with stricter or looser demands depending on how long ago
 * the input was last hostile. Faults found during a step wait until the check after it, which adds
 * the step's name, and the first faults end the session.
 */
#include "ProcessingRun.h"
#include "ParameterChecks.h"
#include "ProcessingScript.h"

#include "support/AudioThreadProbe.h"
#include "support/HostDriver.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace velmora::fuzz
{

using namespace script;

namespace
{
    /** Reads the bytes in order; past their end every byte reads as 0. */
    class Tape
    {
    public:
        Tape (const std::uint8_t* dataToRead, std::size_t size) : data (dataToRead), numBytes (size) {}

        bool isAtEnd() const noexcept       { return position >= numBytes; }

        std::uint8_t byte() noexcept        { return position < numBytes ? data[position++] : 0; }

        // High byte first, giving 0 to 65535: bytes 1 and 2 make 258. The high byte is read in a
        // statement of its own because the operands of | have no fixed order of evaluation.
        int word() noexcept
        {
            const auto high = byte();
            return (high << 8) | byte();
        }

        // Four bytes, high byte first, taken as the bit pattern of a float, so NaNs, infinities
        // and denormals can all come out: 3F 80 00 00 is 1.0.
        float floatBits() noexcept
        {
            std::uint32_t bits = 0;

            for (int i = 0; i < 4; ++i)
                bits = (bits << 8) | byte();

            float value;
            std::memcpy (&value, &bits, sizeof (value));
            return value;
        }

        // The list must not be empty, or the remainder divides by zero. One byte is used, so
        // entries past the 256th could not be reached.
        template <typename Item>
        const Item& pick (const std::vector<Item>& items) noexcept      { return items[byte() % items.size()]; }

    private:
        const std::uint8_t* data;
        std::size_t numBytes, position = 0;
    };

    // The first byte picks the kind of value. A bit pattern takes four more bytes and a fraction
    // two more; the other kinds take none, so the choice also moves where the next operand starts.
    float hostValue (Tape& tape)
    {
        using Limits = std::numeric_limits<float>;

        switch ((HostValue) (tape.byte() % (int) HostValue::count))
        {
            case HostValue::nan:                return Limits::quiet_NaN();
            case HostValue::positiveInfinity:   return Limits::infinity();
            case HostValue::negativeInfinity:   return -Limits::infinity();
            case HostValue::zero:               return 0.0f;
            case HostValue::one:                return 1.0f;
            case HostValue::half:               return 0.5f;
            case HostValue::belowRange:         return -0.25f;
            case HostValue::aboveRange:         return 1.75f;
            case HostValue::smallest:           return Limits::denorm_min();
            case HostValue::negativeNan:        return -Limits::quiet_NaN();
            case HostValue::bits:               return tape.floatBits();
            // Both ends are reachable: 0 gives 0 and 65535 gives exactly 1.
            case HostValue::fraction:           return (float) tape.word() / 65535.0f;
            case HostValue::count:              break;
        }

        return 0.0f;
    }

    /** One block of input, as the tape says. */
    struct BlockInput
    {
        // These defaults are a silent block as they stand, which is what listen() uses without
        // reading the tape.
        Signal signal = Signal::silence;
        float level = 0.5f;
        std::vector<float> raw;

        static BlockInput read (Tape& tape)
        {
            BlockInput input;
            input.signal = (Signal) (tape.byte() % (int) Signal::count);

            if (input.signal == Signal::raw)
            {
                // 1 to 16 values, never none, because fill() takes a remainder by the size of this
                // list.
                input.raw.resize ((size_t) (1 + tape.byte() % 16));

                for (auto& value : input.raw)
                    value = tape.floatBits();
            }

            // The level byte is read for every signal, even one that ignores it, so the layout
            // after the raw values does not depend on the signal.
            input.level = tape.pick (levels);
            return input;
        }

        /** Fills the block; position counts samples across blocks, and seed
            differs from block to block.
        */
        template <typename Sample>
        void fill (juce::AudioBuffer<Sample>& buffer, juce::int64 position, juce::int64 seed) const
        {
            using Limits = std::numeric_limits<Sample>;
            const auto n = buffer.getNumSamples();

            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            {
                // Seeded from the block and channel, so the same bytes give the same noise on
                // every run. With two channels no seed repeats: block 3 uses 6 and 7, block 4 uses
                // 8 and 9.
                juce::Random random (seed * 2 + ch);
                auto* samples = buffer.getWritePointer (ch);

                for (int i = 0; i < n; ++i)
                {
                    // Time since the session began, so the sine, the square and the raw pattern
                    // carry on over block borders whatever the block sizes.
                    const auto t = position + i;
                    const auto noise = (Sample) (level * (2.0f * random.nextFloat() - 1.0f));

                    switch (signal)
                    {
                        case Signal::noise:
                        case Signal::oneNan:
                        case Signal::oneHuge:           samples[i] = noise; break;
                        case Signal::silence:           samples[i] = 0; break;
                        case Signal::sine:              samples[i] = (Sample) (level * std::sin (0.1305 * (double) t)); break;
                        // 50 samples up, then 50 down: t = 49 is positive, t = 50 negative, t =
                        // 100 positive again.
                        case Signal::square:            samples[i] = (t / 50) % 2 == 0 ? (Sample) level : (Sample) -level; break;
                        // Signs alternate while the size runs from 1 to 7 times the smallest
                        // denormal of the sample type: +1, -2, +3 and so on. It follows i, so each
                        // block starts the pattern again.
                        case Signal::denormals:         samples[i] = (Sample) ((i % 2 == 0 ? 1 : -1) * (i % 7 + 1)) * Limits::denorm_min(); break;
                        case Signal::nan:               samples[i] = Limits::quiet_NaN(); break;
                        case Signal::positiveInfinity:  samples[i] = Limits::infinity(); break;
                        case Signal::negativeInfinity:  samples[i] = -Limits::infinity(); break;
                        case Signal::huge:              samples[i] = (Sample) (t % 2 == 0 ? 1.0e30 : -1.0e30); break;
                        // Each channel reads one value further along: with three raw values, t = 4
                        // takes index 1 on channel 0 and index 2 on channel 1.
                        case Signal::raw:               samples[i] = (Sample) raw[(size_t) (t + ch) % raw.size()]; break;
                        case Signal::count:             break;
                    }
                }

                // A single bad sample in the middle of the first channel, with noise around it and
                // on the other channels. An empty block has no sample to replace.
                if (n > 0 && ch == 0)
                {
                    if (signal == Signal::oneNan)
                        samples[n / 2] = Limits::quiet_NaN();
                    else if (signal == Signal::oneHuge)
                        samples[n / 2] = (Sample) 1.0e30;
                }
            }
        }
    };

    template <typename Sample>
    bool isOrdinary (const juce::AudioBuffer<Sample>& buffer)
    {
        // Ordinary means finite and no larger than recoveryPeak in either direction; one sample
        // beyond that makes the whole block hostile. An empty buffer is ordinary.
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (const auto x = buffer.getSample (ch, i); ! std::isfinite (x) || std::abs ((double) x) > recoveryPeak)
                    return false;

        return true;
    }

    /** The first output sample that is not finite, or that is not zero. */
    template <typename Sample>
    juce::String firstSampleWhere (const juce::AudioBuffer<Sample>& buffer, int numOutputs, bool nonZero)
    {
        // The buffer can have more channels than the product has outputs, and those extra ones are
        // not judged. Negative zero counts as zero, and an empty string means nothing was found.
        for (int ch = 0; ch < juce::jmin (numOutputs, buffer.getNumChannels()); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (const auto y = buffer.getSample (ch, i); ! std::isfinite (y) || (nonZero && y != 0))
                    return "channel " + juce::String (ch) + ", sample " + juce::String (i) + " is " + juce::String ((double) y);

        return {};
    }

    /** A new instance of the product and the session with it. */
    class Session
    {
    public:
        Session (const FuzzedProduct& productToRun, Tape& tapeToRead, std::vector<std::string>& faultList)
            : processor (productToRun.factory()), tape (tapeToRead), faults (faultList)
        {
        }

        void run()
        {
            // The order of these reads is part of the input format: changing it would give saved
            // sessions and seeds another meaning.
            sampleRate = tape.pick (sampleRates);
            largestBlock = tape.pick (blockSizes);
            const auto flags = tape.byte();
            // A product without double precision runs the same session in single precision, so the
            // flag never leads to an unsupported call.
            doublePrecision = (flags & doublePrecisionFlag) != 0 && processor->supportsDoublePrecisionProcessing();
            numInputChannels = (flags & monoFlag) != 0 ? 1 : 2;

            prepare();
            check ("prepared");

            // The sample limit is tested before a step, so the last block may run past it.
            // Stopping at the first faults keeps their consequences in later steps out of the
            // report.
            for (int step = 0; step < maximumSteps && ! tape.isAtEnd() && samplesRun < maximumSamples && faults.empty(); ++step)
            {
                // If this was the last byte, the step still runs, with its operands read as 0.
                const auto what = (Step) (tape.byte() % (int) Step::count);
                runStep (what);
                check ("step " + std::to_string (step) + " (" + nameOf (what) + ")");
            }
        }

    private:
        static const char* nameOf (Step step)
        {
            switch (step)
            {
                case Step::setParameter:        return "setParameter";
                case Step::process:             return "process";
                case Step::processBypassed:     return "processBypassed";
                case Step::reset:               return "reset";
                case Step::prepareAgain:        return "prepareAgain";
                case Step::releaseAndPrepare:   return "releaseAndPrepare";
                case Step::resetAndListen:      return "resetAndListen";
                case Step::count:               break;
            }

            return "?";
        }

        void runStep (Step step)
        {
            switch (step)
            {
                case Step::setParameter:
                {
                    // Index and value are read before the list is tested, so a product without
                    // parameters still consumes the same bytes.
                    const auto& parameters = processor->getParameters();
                    const auto index = tape.byte();
                    const auto value = hostValue (tape);

                    // What JUCE's VST2 and VST3 clients do with a host's value.
                    if (! parameters.isEmpty())
                        parameters[index % parameters.size()]->setValueNotifyingHost (value);

                    break;
                }

                case Step::process:
                case Step::processBypassed:
                {
                    // 0 up to and including the prepared maximum: with 512, the word 512 gives a
                    // full block and 513 an empty one. The product never gets more samples than it
                    // was prepared for.
                    const auto size = tape.word() % (largestBlock + 1);
                    const auto input = BlockInput::read (tape);
                    process (size, input, step == Step::processBypassed);
                    break;
                }

                case Step::reset:
                    processor->reset();
                    break;

                // A new rate and block size without releaseResources() first; layout and precision
                // stay as they were.
                case Step::prepareAgain:
                    sampleRate = tape.pick (sampleRates);
                    largestBlock = tape.pick (blockSizes);
                    processor->setRateAndBufferSizeDetails (sampleRate, largestBlock);
                    processor->prepareToPlay (sampleRate, largestBlock);
                    break;

                // Rate and block size are kept here, but the layout is asked for again.
                case Step::releaseAndPrepare:
                    processor->releaseResources();
                    prepare();
                    break;

                case Step::resetAndListen:
                    processor->reset();
                    processor->prepareToPlay (sampleRate, largestBlock);
                    // This has to follow directly: a block of other input in between could leave a
                    // tail, and listen() accepts nothing but zeros.
                    listen();
                    break;

                case Step::count:
                    break;
            }
        }

        /** As a host prepares: the layout asked for, else the other count,
            else the one the product has.
        */
        void prepare()
        {
            using test::HostDriver;

            // 3 minus the count swaps 1 and 2, and the second layout is tried only when the first
            // is refused.
            if (HostDriver::prepare (*processor, numInputChannels, doublePrecision, sampleRate, largestBlock)
                || HostDriver::prepare (*processor, 3 - numInputChannels, doublePrecision, sampleRate, largestBlock))
                return;

            // Neither layout was accepted, so the current one stays. Precision, rate and block
            // size are set before prepareToPlay(), so that the product can rely on them there.
            processor->setProcessingPrecision (doublePrecision ? juce::AudioProcessor::doublePrecision
                                                               : juce::AudioProcessor::singlePrecision);
            processor->setRateAndBufferSizeDetails (sampleRate, largestBlock);
            processor->prepareToPlay (sampleRate, largestBlock);
        }

        // Turns the precision chosen at run time into the sample type of the template below.
        void process (int numSamples, const BlockInput& input, bool hostBypass)
        {
            if (doublePrecision)
                process<double> (numSamples, input, hostBypass, false);
            else
                process<float> (numSamples, input, hostBypass, false);
        }

        // Runs one block of the largest size, not bypassed, with the demand that the output be
        // exactly zero.
        void listen()
        {
            BlockInput silence;

            if (doublePrecision)
                process<double> (largestBlock, silence, false, true);
            else
                process<float> (largestBlock, silence, false, true);
        }

        template <typename Sample>
        void process (int numSamples, const BlockInput& input, bool hostBypass, bool mustBeSilent)
        {
            // Input and output share one buffer, so it needs the larger of the two channel counts.
            const auto numChannels = juce::jmax (processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels());
            juce::AudioBuffer<Sample> buffer (numChannels, numSamples);
            input.fill (buffer, position, blocksRun);

            // Taken before processing, which overwrites the input in place.
            const auto ordinary = isOrdinary (buffer);
            // Looks at the blocks before this one, and both limits must be met: many tiny blocks
            // pass the count but not the time, one long block the time but not the count.
            const auto recovered = blocksSinceHostile >= recoveryBlocks && secondsSinceHostile >= recoverySeconds;
            juce::MidiBuffer midi;

            {
                // The scope ends the probe before the output is searched, and the buffers are made
                // before it begins, so neither adds to its counts.
                test::AudioThreadProbe probe;

                if (hostBypass)
                    processor->processBlockBypassed (buffer, midi);
                else
                    processor->processBlock (buffer, midi);

                if (probe.allocations() > 0)
                    fault ("processBlock allocated memory " + std::to_string (probe.allocations()) + " times");

                if (probe.locks() > 0)
                    fault ("processBlock took a lock " + std::to_string (probe.locks()) + " times");
            }

            const auto numOutputs = processor->getTotalNumOutputChannels();

            // Asked for even shortly after hostile input, since the reset and prepare before it
            // must have cleared what was left. Any sample that is not finite fails this test too.
            if (mustBeSilent)
            {
                if (const auto where = firstSampleWhere (buffer, numOutputs, true); where.isNotEmpty())
                    fault ("silence after reset and prepare does not come out silent: " + where.toStdString());
            }
            else if (recovered && ordinary)
            {
                // Ordinary input to a recovered product need only give finite output; until it has
                // recovered, or when this block is itself hostile, the output is not judged.
                if (const auto where = firstSampleWhere (buffer, numOutputs, false); where.isNotEmpty())
                    fault ("output not finite for ordinary input: " + where.toStdString());
            }

            // A hostile block starts the recovery over. An empty block neither restarts nor
            // advances it, while 480 samples at 48000 Hz add one block and 0.01 seconds.
            if (! ordinary)
            {
                blocksSinceHostile = 0;
                secondsSinceHostile = 0.0;
            }
            else if (numSamples > 0)
            {
                ++blocksSinceHostile;
                secondsSinceHostile += numSamples / sampleRate;
            }

            // These run on through resets and new preparations: position keeps the signals
            // continuous, and blocksRun gives the next block new noise.
            position += numSamples;
            samplesRun += numSamples;
            ++blocksRun;
        }

        // Must follow every step, as it moves the pending faults into the list that ends the loop
        // in run(). Parameter faults go in first.
        void check (const std::string& when)
        {
            if (faults.empty())
                checkParameters (*processor, "after " + when, faults);

            for (auto& f : pending)
                faults.push_back ("at " + when + ": " + f);

            pending.clear();
        }

        // Held back because the code that finds a fault does not know which step is running;
        // check() puts that in front.
        void fault (const std::string& what)
        {
            pending.push_back (what);
        }

        const std::unique_ptr<juce::AudioProcessor> processor;
        Tape& tape;
        std::vector<std::string>& faults;
        std::vector<std::string> pending;

        double sampleRate = 48000.0;
        int largestBlock = 512;
        bool doublePrecision = false;
        int numInputChannels = 2;

        juce::int64 position = 0, blocksRun = 0;
        int samplesRun = 0;
        // Both counters start at their limits, so a new instance counts as recovered and its first
        // ordinary block is already judged.
        int blocksSinceHostile = recoveryBlocks;
        double secondsSinceHostile = recoverySeconds;
    };
}

// A first byte of 7 with three products gives 1. Empty input gives 0, and so does an empty product
// list, where 0 is no valid index.
std::size_t productIndexOf (const std::uint8_t* data, std::size_t numBytes, std::size_t numProducts)
{
    return numBytes > 0 && numProducts > 0 ? data[0] % numProducts : 0;
}

std::vector<std::string> checkProcessingRun (const FuzzedProduct& product, const std::uint8_t* data, std::size_t numBytes)
{
    std::vector<std::string> faults;
    Tape tape (data, numBytes);
    tape.byte();    // the product, which the caller chose

    // The session holds references to the tape and the fault list, so both are declared before it.
    // It is a temporary, so the product instance is destroyed before the faults are returned.
    Session (product, tape, faults).run();
    return faults;
}

} // namespace velmora::fuzz
