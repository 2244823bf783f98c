#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace velmora::fuzz
{

/** The byte format in which the processing fuzz target reads a host's
    session with one product, and a writer for its seeds and regressions.

    Four header bytes:
      0  the product: an index into the product list, modulo its length (a
         run for a product of its own ignores it)
      1  the sample rate: an index into sampleRates, modulo its length
      2  the largest block: an index into blockSizes, modulo its length
      3  bit 0: double precision (where the product offers it);
         bit 1: a mono input (where the product takes one)

    Then steps until the bytes end (a missing byte reads as 0), each a step
    byte (modulo Step::count) and its operands:
      setParameter       parameter index (modulo their number), HostValue
      process            block size (two bytes, big-endian, modulo the
                         largest block + 1), Signal, level (levels)
      processBypassed    the same, through the host's bypass
      reset
      prepareAgain       sample rate, largest block (as in the header)
      releaseAndPrepare
      resetAndListen     reset and prepare again, then a block of silence
*/
namespace script
{
    enum class Step : std::uint8_t
    {
        setParameter, process, processBypassed, reset, prepareAgain, releaseAndPrepare, resetAndListen, count
    };

    /** What a host sends as a normalised value (a byte, modulo count). */
    enum class HostValue : std::uint8_t
    {
        nan, positiveInfinity, negativeInfinity, zero, one, half,
        belowRange,         // -0.25
        aboveRange,         // 1.75
        smallest,           // the smallest denormal
        negativeNan,
        bits,               // four more bytes: the float's bits, big-endian
        fraction,           // two more bytes: a fraction of 65535
        count
    };

    /** What a host feeds a block with (a byte, modulo count). */
    enum class Signal : std::uint8_t
    {
        noise,              // seeded, another seed on every channel
        silence,
        sine,               // 997 Hz
        square,             // 441 Hz
        denormals,
        nan,
        positiveInfinity,
        negativeInfinity,
        huge,               // +1e30 and -1e30 in turn
        oneNan,             // noise with one NaN in it
        oneHuge,            // noise with one 1e30 in it
        raw,                // one more byte n, then the bits of 1 + n % 16 floats, big-endian, repeated
        count
    };

    inline const std::vector<double> sampleRates { 8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 44100.0, 48000.0,
                                                   88200.0, 96000.0, 176400.0, 192000.0, 352800.0, 384000.0 };

    inline const std::vector<int> blockSizes { 1, 2, 3, 16, 17, 64, 256, 441, 512, 513, 1024, 4096 };

    /** The peak of noise, sine and square (a byte, modulo their number). */
    inline const std::vector<float> levels { 0.5f, 1.0f, 0.001f, 4.0f };

    constexpr std::uint8_t doublePrecisionFlag = 1, monoFlag = 2;
}

/** Writes a session in the format above. */
class ProcessingScript
{
public:
    ProcessingScript (int productIndex, double sampleRate, int largestBlock, std::uint8_t flags = 0);

    ProcessingScript& setParameter (int index, script::HostValue value);
    ProcessingScript& setParameter (int index, float normalisedValue);     // as its bits
    ProcessingScript& process (int numSamples, script::Signal signal, int levelIndex = 0);
    ProcessingScript& processBypassed (int numSamples, script::Signal signal, int levelIndex = 0);
    ProcessingScript& reset();
    ProcessingScript& prepareAgain (double sampleRate, int largestBlock);
    ProcessingScript& releaseAndPrepare();
    ProcessingScript& resetAndListen();

    juce::MemoryBlock block() const                             { return { data.data(), data.size() }; }

private:
    void add (std::uint8_t byte)                                { data.push_back (byte); }
    void add (script::Step step)                                { add ((std::uint8_t) step); }
    void addFloat (float value);
    void addProcess (script::Step step, int numSamples, script::Signal signal, int levelIndex);

    static std::uint8_t rateIndex (double sampleRate);
    static std::uint8_t sizeIndex (int largestBlock);

    std::vector<std::uint8_t> data;
};

} // namespace velmora::fuzz
