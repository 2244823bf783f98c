/*
 * Builds a fuzz session as a byte string, one append at a time. The constructor writes the four
 * header bytes, and each step method then adds a step byte with its operands and returns the
 * script, so calls chain and their order is the order of the steps. Sample rates and block sizes
 * go in as positions in the format's tables, so a value that is in neither table throws instead of
 * being written.
 */
#include "ProcessingScript.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace velmora::fuzz
{

using namespace script;

ProcessingScript::ProcessingScript (int productIndex, double sampleRate, int largestBlock, std::uint8_t flags)
{
    add ((std::uint8_t) productIndex);
    add (rateIndex (sampleRate));
    add (sizeIndex (largestBlock));
    add (flags);
}

ProcessingScript& ProcessingScript::setParameter (int index, HostValue value)
{
    // These two kinds need operand bytes that this overload does not write, so a reader would take
    // the following steps' bytes for them.
    jassert (value != HostValue::bits && value != HostValue::fraction);
    add (Step::setParameter);
    add ((std::uint8_t) index);
    add ((std::uint8_t) value);
    return *this;
}

ProcessingScript& ProcessingScript::setParameter (int index, float normalisedValue)
{
    add (Step::setParameter);
    add ((std::uint8_t) index);
    add ((std::uint8_t) HostValue::bits);
    addFloat (normalisedValue);
    return *this;
}

ProcessingScript& ProcessingScript::process (int numSamples, Signal signal, int levelIndex)
{
    addProcess (Step::process, numSamples, signal, levelIndex);
    return *this;
}

ProcessingScript& ProcessingScript::processBypassed (int numSamples, Signal signal, int levelIndex)
{
    addProcess (Step::processBypassed, numSamples, signal, levelIndex);
    return *this;
}

ProcessingScript& ProcessingScript::reset()
{
    add (Step::reset);
    return *this;
}

ProcessingScript& ProcessingScript::prepareAgain (double sampleRate, int largestBlock)
{
    add (Step::prepareAgain);
    add (rateIndex (sampleRate));
    add (sizeIndex (largestBlock));
    return *this;
}

ProcessingScript& ProcessingScript::releaseAndPrepare()
{
    add (Step::releaseAndPrepare);
    return *this;
}

ProcessingScript& ProcessingScript::resetAndListen()
{
    add (Step::resetAndListen);
    return *this;
}

void ProcessingScript::addFloat (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));

    // Highest byte first, as the format asks: 1.0f has the bits 0x3f800000 and is written as 3f 80
    // 00 00.
    for (int shift = 24; shift >= 0; shift -= 8)
        add ((std::uint8_t) (bits >> shift));
}

void ProcessingScript::addProcess (Step step, int numSamples, Signal signal, int levelIndex)
{
    jassert (signal != Signal::raw && numSamples >= 0 && numSamples < 0x10000);
    add (step);
    // High byte, then low byte: 300 samples become 1 and 44. The format takes the size modulo the
    // largest block + 1, so 600 in a session of at most 512 would mean 87.
    add ((std::uint8_t) (numSamples >> 8));
    add ((std::uint8_t) numSamples);
    add ((std::uint8_t) signal);
    add ((std::uint8_t) levelIndex);
}

std::uint8_t ProcessingScript::rateIndex (double sampleRate)
{
    // The comparison is exact, so callers must pass a rate just as the table has it: 48000.0 gives
    // 6.
    const auto found = std::find (sampleRates.begin(), sampleRates.end(), sampleRate);

    if (found == sampleRates.end())
        throw std::invalid_argument ("no such sample rate in the table");

    return (std::uint8_t) (found - sampleRates.begin());
}

std::uint8_t ProcessingScript::sizeIndex (int largestBlock)
{
    const auto found = std::find (blockSizes.begin(), blockSizes.end(), largestBlock);

    if (found == blockSizes.end())
        throw std::invalid_argument ("no such block size in the table");

    return (std::uint8_t) (found - blockSizes.begin());
}

} // namespace velmora::fuzz
