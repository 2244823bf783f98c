/*
 * Turns a product and a case into a short, repeatable fingerprint of its output, and converts such
 * fingerprints to and from text. The cases come from the layouts and precisions a product accepts,
 * crossed with a fixed table; a run then sets up a fresh instance, feeds it generated input block
 * by block under seeded automation, and hashes what comes back. Seeds, levels, timings and the
 * order of random draws all shape the output, so changing one of them makes the existing records
 * useless for comparison.
 */
#include "RecordedOutputs.h"

#include "support/HostDriver.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>

namespace velmora::test
{

namespace
{
    constexpr double runSeconds = 0.4;
    constexpr double automationSeconds = 0.03;
    constexpr double bypassFrom = 0.5, bypassUntil = 0.6;     // shares of the run
    constexpr int clearedBlockPeriod = 11;

    struct RateAndBlock
    {
        double sampleRate;
        int blockSize;
    };

    // 6000 samples outlast the Mac edition's delay line (5760 at 48 kHz),
    // 512 the panner's (481) and many a short delay of the delay product.
    constexpr RateAndBlock ratesAndBlocks[] = {
        { 44100.0, 1 }, { 44100.0, 37 }, { 48000.0, 64 }, { 48000.0, 512 },
        { 96000.0, 37 }, { 96000.0, 512 }, { 48000.0, 6000 }
    };

    /** FNV-1a over the bytes of the samples. */
    struct SampleHash
    {
        std::uint64_t value = 0xcbf29ce484222325ull;

        template <typename Sample>
        void add (Sample sample) noexcept
        {
            unsigned char bytes[sizeof (Sample)];
            // Hashes the exact bit pattern, so even 0.0 and -0.0 count as different, and a float
            // adds four bytes where a double adds eight.
            std::memcpy (bytes, &sample, sizeof (Sample));

            for (auto b : bytes)
                value = (value ^ b) * 0x100000001b3ull;
        }
    };

    /** A level that steps every 50 ms through quiet, moderate, loud and
        clipping, starting at a different step on each side.
    */
    double levelAt (int sample, double sampleRate, int channel)
    {
        static constexpr double levels[] = { 0.003, 0.05, 0.3, 1.2, 0.02, 0.6 };
        // At 48 kHz a step lasts 2400 samples: sample 5000 is in step 2 on the left (0.3) and in
        // step 4 on the right (0.02). The modulo starts the table again after six steps.
        const auto step = (int) (sample / (0.05 * sampleRate)) + 2 * channel;
        return levels[step % 6];
    }

    /** Seeded noise at a stepping level plus a tone in the de-esser's band,
        different on left and right.
    */
    juce::AudioBuffer<double> makeInput (int numSamples, double sampleRate)
    {
        juce::AudioBuffer<double> input (2, numSamples);

        for (int ch = 0; ch < 2; ++ch)
        {
            // A fixed seed per channel repeats the same noise in every run while keeping left and
            // right different.
            juce::Random random (1000 + ch);
            const auto toneHz = ch == 0 ? 5000.0 : 7300.0;

            for (int i = 0; i < numSamples; ++i)
            {
                const auto noise = 2.0 * random.nextDouble() - 1.0;
                const auto tone = std::sin (juce::MathConstants<double>::twoPi * toneHz * i / sampleRate);
                // The weights add up to 1, so the level bounds the peak; at 1.2 the input can
                // exceed full scale.
                input.setSample (ch, i, levelAt (i, sampleRate, ch) * (0.7 * noise + 0.3 * tone));
            }
        }

        return input;
    }

    juce::String idOf (const juce::AudioProcessorParameter& parameter)
    {
        if (auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (&parameter))
            return withId->paramID;

        return {};
    }

    /** A new value for every automatable parameter but "bypass": now and then
        an end of the range or the default, otherwise anywhere.
    */
    void automate (juce::AudioProcessor& processor, juce::Random& random)
    {
        for (auto* parameter : processor.getParameters())
        {
            // Bypass follows its own schedule in setBypass. Skipped parameters use up no random
            // numbers.
            if (! parameter->isAutomatable() || idOf (*parameter) == "bypass")
                continue;

            // Three of the eight outcomes are the special values; the other five draw a second
            // number. Adding or reordering automatable parameters therefore shifts the values that
            // follow.
            const auto choice = random.nextInt (8);
            const auto value = choice == 0 ? 0.0f
                             : choice == 1 ? 1.0f
                             : choice == 2 ? parameter->getDefaultValue()
                                           : random.nextFloat();
            parameter->setValueNotifyingHost (value);
        }
    }

    void setBypass (juce::AudioProcessor& processor, bool on)
    {
        for (auto* parameter : processor.getParameters())
            if (idOf (*parameter) == "bypass")
                parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
    }

    template <typename Sample>
    OutputRecord run (juce::AudioProcessor& processor, const OutputCase& outputCase)
    {
        const auto blockSize = outputCase.blockSize;
        // Rounded up to whole blocks: 0.4 s at 48 kHz is 19200 samples, which in blocks of 6000
        // becomes 4 blocks or 24000 samples.
        const auto numBlocks = (int) std::ceil (runSeconds * outputCase.sampleRate / blockSize);
        const auto numSamples = numBlocks * blockSize;
        const auto automationPeriod = (int) (automationSeconds * outputCase.sampleRate);
        const auto input = makeInput (numSamples, outputCase.sampleRate);

        // Processing happens in place, so the buffer needs room for the wider side: mono into
        // stereo gets two channels.
        juce::AudioBuffer<Sample> buffer (juce::jmax (outputCase.numInputs, outputCase.numOutputs), blockSize);
        juce::Random random (0x5eed);
        juce::MidiBuffer midi;
        std::array<SampleHash, OutputRecord::numParts> hashes;
        auto nextAutomation = 0;

        for (int block = 0; block < numBlocks; ++block)
        {
            const auto start = block * blockSize;

            // Catches up when a block spans several periods. At 48 kHz the period is 1440 samples,
            // so with blocks of 6000 the second block is preceded by four rounds (due at 1440,
            // 2880, 4320 and 5760), and the parameters keep the last one's values.
            while (start >= nextAutomation)
            {
                automate (processor, random);
                nextAutomation += automationPeriod;
            }

            // Decided by the block's first sample and held for the whole block: of four
            // 6000-sample blocks, just the third, starting at 12000 of 24000, is bypassed.
            setBypass (processor, start >= bypassFrom * numSamples && start < bypassUntil * numSamples);

            // Picks blocks 7, 18, 29 and so on, counted from 0. The input for that stretch is
            // skipped, not delayed, as the read position follows the block number.
            if (block % clearedBlockPeriod == clearedBlockPeriod - 4)
            {
                buffer.clear();
            }
            else
            {
                // Every channel the host hands over carries audio, also an
                // output-only one: what a product does with it is its own.
                for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                    for (int i = 0; i < blockSize; ++i)
                        buffer.setSample (ch, i, (Sample) input.getSample (ch, start + i));
            }

            processor.processBlock (buffer, midi);

            // Integer division spreads the blocks over the parts: of 38 blocks, 0 to 9 go to part
            // 0 and block 10 starts part 1. Fewer than four blocks would leave a part without
            // samples.
            auto& hash = hashes[(size_t) (block * OutputRecord::numParts / numBlocks)];

            for (int ch = 0; ch < outputCase.numOutputs; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    hash.add (buffer.getSample (ch, i));
        }

        OutputRecord record;

        for (size_t part = 0; part < hashes.size(); ++part)
            record.hashes[part] = hashes[part].value;

        // The buffer still holds the output of the final block; widening a float to double loses
        // nothing.
        for (int ch = 0; ch < outputCase.numOutputs; ++ch)
            record.lastSamples.push_back ((double) buffer.getSample (ch, blockSize - 1));

        return record;
    }
}

//==============================================================================
std::string OutputCase::key (const BuiltProduct& product) const
{
    // Must stay free of spaces, because readRecordedOutputs ends the key at the first one. The
    // rate is cut to whole hertz.
    return product.target.toStdString() + "/" + std::to_string (numInputs) + "-" + std::to_string (numOutputs)
         + (doublePrecision ? "/double/" : "/float/") + std::to_string ((int) sampleRate) + "/" + std::to_string (blockSize);
}

std::string OutputRecord::toText() const
{
    std::string text;
    char word[40];

    for (auto hash : hashes)
    {
        std::snprintf (word, sizeof (word), "%016" PRIx64 " ", hash);
        text += word;
    }

    for (auto sample : lastSamples)
    {
        // Seventeen significant digits bring a finite double back exactly, which the exact
        // comparison in the test relies on.
        std::snprintf (word, sizeof (word), "%.17g ", sample);
        text += word;
    }

    text.pop_back();
    return text;
}

bool OutputRecord::fromText (const std::string& text, OutputRecord& record)
{
    std::istringstream words (text);
    // Clears what the caller's record held, so samples are not appended to old ones. After a
    // failure it may be partly filled.
    record = {};

    for (auto& hash : record.hashes)
        if (! (words >> std::hex >> hash))
            return false;

    words >> std::dec;

    for (std::string word; words >> word;)
        record.lastSamples.push_back (std::strtod (word.c_str(), nullptr));

    // Hashes without a last sample count as malformed.
    return ! record.lastSamples.empty();
}

std::vector<OutputCase> outputCasesFor (const BuiltProduct& product)
{
    // This instance just answers questions about layouts and precisions; the runs create their
    // own.
    const auto processor = product.create();
    std::vector<OutputCase> cases;

    for (auto [ins, outs] : { std::pair { 2, 2 }, std::pair { 1, 2 }, std::pair { 1, 1 } })
    {
        // A refused layout is left out silently, so a product that accepts none of the three gets
        // an empty list.
        if (! processor->checkBusesLayoutSupported (mainBuses (juce::AudioChannelSet::canonicalChannelSet (ins),
                                                               juce::AudioChannelSet::canonicalChannelSet (outs))))
            continue;

        // One accepted layout with two precisions gives 1 x 2 x 7 = 14 cases.
        for (auto doublePrecision : HostDriver::precisionsOf (*processor))
            for (auto [rate, block] : ratesAndBlocks)
                cases.push_back ({ ins, outs, doublePrecision, rate, block });
    }

    return cases;
}

OutputRecord runOutputCase (const BuiltProduct& product, const OutputCase& outputCase)
{
    // A new instance per case keeps delay lines, envelopes and parameter values of one case out of
    // the next.
    const auto processor = product.create();

    const auto layout = mainBuses (juce::AudioChannelSet::canonicalChannelSet (outputCase.numInputs),
                                   juce::AudioChannelSet::canonicalChannelSet (outputCase.numOutputs));

    if (! processor->setBusesLayout (layout))
    {
        // Marks the running test as failed, but the caller carries on with an empty record.
        ADD_FAILURE() << "the layout of " << outputCase.key (product) << " is refused";
        return {};
    }

    // Layout, precision, rate and block size are set before prepareToPlay, where a processor sets
    // itself up from them.
    processor->setProcessingPrecision (outputCase.doublePrecision ? juce::AudioProcessor::doublePrecision
                                                                  : juce::AudioProcessor::singlePrecision);
    processor->setRateAndBufferSizeDetails (outputCase.sampleRate, outputCase.blockSize);
    processor->prepareToPlay (outputCase.sampleRate, outputCase.blockSize);

    // Only the audio thread touches the product: a dynamics timer carries
    // nothing into the audio with automation off, but it need not run.
    if (auto* timer = dynamic_cast<juce::HighResolutionTimer*> (processor.get()))
        timer->stopTimer();

    // The sample type has to match the precision set above, since it selects the processBlock
    // overload.
    return outputCase.doublePrecision ? run<double> (*processor, outputCase)
                                      : run<float> (*processor, outputCase);
}

RecordedOutputs readRecordedOutputs (const juce::File& file)
{
    RecordedOutputs recorded;
    juce::StringArray lines;
    // A file that can't be read yields no lines and so an empty map, which the tests report as
    // missing records.
    file.readLines (lines);

    for (const auto& line : lines)
    {
        const auto trimmed = line.trim();

        if (trimmed.isEmpty() || trimmed.startsWithChar ('#'))
            continue;

        // Splits at the first space, leaving the spaces inside the record alone. If a key occurs
        // twice, the later line wins.
        recorded[trimmed.upToFirstOccurrenceOf (" ", false, false).toStdString()]
            = trimmed.fromFirstOccurrenceOf (" ", false, false).toStdString();
    }

    return recorded;
}

} // namespace velmora::test
