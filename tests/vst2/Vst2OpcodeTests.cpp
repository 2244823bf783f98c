/*
 * Checks request numbers in two steps. The header's numbers are first compared with constants
 * written out here, which needs no plug-in instance. Some of those constants then go straight to a
 * loaded plug-in's dispatcher, whose answers must match the in-process reference processor or be
 * zero.
 */
#include "HostedVst2Test.h"
#include "Vst2Effect.h"

namespace velmora::test
{

// The numbers VST2 hosts send and expect for the requests that fst-dev leaves
// unnumbered, written out here rather than read from our header.
namespace hostOpcodes
{
    constexpr int setBypass = 44, getTailSize = 52, keysRequired = 57,
                  numMidiInputChannels = 78, numMidiOutputChannels = 79;
    // Unlike the requests above, these go from the plug-in to the host, so the tests compare them
    // but cannot dispatch them.
    constexpr int ioChanged = 13, vendorSpecific = 35, updateDisplay = 42;
}

TEST (Vst2Header, NumbersEveryRequestJucesClientUsesAsHostsDo)
{
    const auto numbers = vst2::headerNumbers();

    EXPECT_EQ (numbers.setBypass, hostOpcodes::setBypass);
    EXPECT_EQ (numbers.getTailSize, hostOpcodes::getTailSize);
    EXPECT_EQ (numbers.keysRequired, hostOpcodes::keysRequired);
    EXPECT_EQ (numbers.numMidiInputChannels, hostOpcodes::numMidiInputChannels);
    EXPECT_EQ (numbers.numMidiOutputChannels, hostOpcodes::numMidiOutputChannels);
    EXPECT_EQ (numbers.ioChanged, hostOpcodes::ioChanged);
    EXPECT_EQ (numbers.vendorSpecific, hostOpcodes::vendorSpecific);
    EXPECT_EQ (numbers.updateDisplay, hostOpcodes::updateDisplay);
}

using Vst2Opcodes = HostedVst2Test;

TEST_P (Vst2Opcodes, TailQueryAnswersTheProductsTailInSamples)
{
    prepare (*hosted, false);

    // The cast drops any fraction of a sample: 0.00001 s at 48000 Hz is 0.48 samples and gives 0.
    // The hosted length is therefore compared with this whole count turned back into seconds.
    const auto expectedSamples = (juce::int64) (reference->getTailLengthSeconds() * sampleRate);
    EXPECT_EQ (vst2::dispatchOpcode (*hosted, hostOpcodes::getTailSize), expectedSamples);
    EXPECT_DOUBLE_EQ (hosted->getTailLengthSeconds(), (double) expectedSamples / sampleRate);
}

TEST_P (Vst2Opcodes, AnEffectWithoutMidiOrKeysSaysSo)
{
    EXPECT_EQ (vst2::dispatchOpcode (*hosted, hostOpcodes::numMidiInputChannels), 0);
    EXPECT_EQ (vst2::dispatchOpcode (*hosted, hostOpcodes::numMidiOutputChannels), 0);
    EXPECT_EQ (vst2::dispatchOpcode (*hosted, hostOpcodes::keysRequired), 0);
}

INSTANTIATE_TEST_SUITE_P (Products, Vst2Opcodes, ::testing::ValuesIn (builtProducts()), ProductTestName());

} // namespace velmora::test
