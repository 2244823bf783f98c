#pragma once

#include "support/BuiltProducts.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace velmora::test
{

/** One way a host runs a product: its main buses, precision, sample rate and
    block size.
*/
struct OutputCase
{
    int numInputs, numOutputs;
    bool doublePrecision;
    double sampleRate;
    int blockSize;

    /** "sibo/2-2/float/48000/512": the product and the case, one word. */
    std::string key (const BuiltProduct& product) const;
};

/** What a run leaves to compare: a hash of the bytes of every output sample,
    one per quarter of the run (so a failure says where it starts), and the
    last sample of each output channel.
*/
struct OutputRecord
{
    static constexpr int numParts = 4;

    std::array<std::uint64_t, numParts> hashes {};
    std::vector<double> lastSamples;

    bool operator== (const OutputRecord& other) const
    {
        return hashes == other.hashes && lastSamples == other.lastSamples;
    }

    std::string toText() const;
    static bool fromText (const std::string& text, OutputRecord& record);
};

/** The cases a product is run in: every main-bus layout of stereo into
    stereo, mono into stereo and mono into mono that it accepts, each
    precision it offers, and a table of rates and block sizes (1, 37, 64 and
    512 samples, and a block longer than the longest delay line of a panner).
*/
std::vector<OutputCase> outputCasesFor (const BuiltProduct& product);

/** Runs a new instance of the product as a host does: prepared for the case,
    then fed 0.4 s of different, level-stepping noise and tones on left and
    right, with every automatable parameter set to new values every 30 ms
    (now and then to either end of its range or its default), the product's
    own "bypass" on for a tenth of the run, and every eleventh block handed
    over flagged as clear.
*/
OutputRecord runOutputCase (const BuiltProduct& product, const OutputCase& outputCase);

/** The recorded file: one line per case, "<key> <record>". */
using RecordedOutputs = std::map<std::string, std::string>;

RecordedOutputs readRecordedOutputs (const juce::File& file);

} // namespace velmora::test
