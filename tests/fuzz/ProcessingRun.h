#pragma once

#include "FuzzedProduct.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora::fuzz
{

/** The product an input names (its first byte, modulo the number of products). */
std::size_t productIndexOf (const std::uint8_t* data, std::size_t numBytes, std::size_t numProducts);

/** Runs the session the bytes describe (ProcessingScript.h) on a new
    instance of the product, driven in-process as a host drives it, and
    returns what went wrong, empty when nothing. After every step:
    - no parameter is non-finite or outside its range (normalised and plain,
      and the value the processor's audio code reads), whatever the host sent;
    - processBlock allocated no memory and took no lock;
    - the output is finite once the input has been ordinary audio (finite,
      at most recoveryPeak) for recoveryBlocks blocks and recoverySeconds;
    - after reset() and prepareToPlay, a block of silence comes out silent.
    A run stops at its first fault. Sanitizer reports and crashes are the
    fuzz target's to see.
*/
std::vector<std::string> checkProcessingRun (const FuzzedProduct& product, const std::uint8_t* data, std::size_t numBytes);

/** The largest magnitude of ordinary input: +18 dBFS. */
constexpr double recoveryPeak = 8.0;

/** What the suite promises for the end of hostile input: finite output after
    8 blocks and 85 ms (8 blocks of 512 samples at 48 kHz) of ordinary input.
*/
constexpr int recoveryBlocks = 8;
constexpr double recoverySeconds = 8 * 512 / 48000.0;

/** Limits that keep one run short: steps, and samples per channel. */
constexpr int maximumSteps = 128;
constexpr int maximumSamples = 1 << 16;

} // namespace velmora::fuzz
