#include "PluginLoader.h"
#include "ChunkBank.h"
#include "support/BuiltProducts.h"
#include "support/SaveRestoreRace.h"

#include <gtest/gtest.h>

#include <cstring>

namespace velmora::test
{

namespace
{
    /** The product's own state inside what a VST3 build's component saves:
        the client wraps it in a VST2-compatible header ("VstW", header size,
        version, its bypass flag) and bank, and appends its own private data
        (the host bypass again) to it. Empty when the layout is not found.
    */
    juce::MemoryBlock productPartOf (const juce::MemoryBlock& componentState)
    {
        static constexpr const char* privateMagic = "JUCEPrivateData";
        const auto magicSize = std::strlen (privateMagic);

        if (componentState.getSize() < 8 || magicAt (componentState, 0) != "VstW")
            return {};

        const auto headerSize = (size_t) juce::ByteOrder::bigEndianInt (static_cast<const char*> (componentState.getData()) + 4);
        const auto bank = ChunkBank::read (componentState, 8 + headerSize);

        if (! bank.has_value())
            return {};

        const auto& chunk = bank->chunk;
        const auto* bytes = static_cast<const char*> (chunk.getData());
        auto size = chunk.getSize();

        if (size < magicSize + 16 || std::memcmp (bytes + size - magicSize, privateMagic, magicSize) != 0)
            return {};

        const auto privateSize = (size_t) juce::ByteOrder::littleEndianInt64 (bytes + size - magicSize - 8);

        if (privateSize + magicSize + 16 > size)
            return {};

        size -= privateSize + magicSize + 16;
        return juce::MemoryBlock (bytes, size);
    }
}

class Vst3SavesAgainstRestores : public ::testing::TestWithParam<std::tuple<BuiltProduct, RaceCrew>> {};

// A host's threads save a VST3 build's component while others restore it.
// JUCE's own hosting holds the message thread's lock around each of its state
// calls, so these calls go to the component directly, as a host that does not
// serialise them makes them. The product's own part of every save is one of
// the two states; the client's bypass flag beside it is the client's.
TEST_P (Vst3SavesAgainstRestores, EveryProductStateSavedIsOneOfTheRestoredStates)
{
    const auto& [product, crew] = GetParam();

    juce::VST3PluginFormat format;
    juce::String error;
    auto plugin = PluginLoader::load (format, product.vst3Bundle, 48000.0, 256, error);
    ASSERT_NE (plugin, nullptr) << error;

    // The client's bypass parameter is last: it stays off.
    const auto numOwnParameters = plugin->getParameters().size() - 1;

    auto stateWith = [&] (bool rising)
    {
        for (int i = 0; i < numOwnParameters; ++i)
            plugin->getParameters()[i]->setValueNotifyingHost ((float) (rising ? i + 1 : numOwnParameters - i)
                                                               / (float) (numOwnParameters + 1));

        return PluginLoader::vst3GetComponentState (*plugin);
    };

    const auto first = stateWith (true);
    const auto last = stateWith (false);
    const auto firstPart = productPartOf (first), lastPart = productPartOf (last);
    ASSERT_FALSE (firstPart.isEmpty());
    ASSERT_NE (firstPart, lastPart);

    const auto outcome = raceSavesAgainstRestores (crew, 400,
        [&] (bool restoreFirst) { PluginLoader::vst3SetComponentState (*plugin, restoreFirst ? first : last); },
        [&] { return productPartOf (PluginLoader::vst3GetComponentState (*plugin)); },
        firstPart, lastPart);

    expectNoMixedSave (outcome, firstPart, lastPart);
}

INSTANTIATE_TEST_SUITE_P (Products, Vst3SavesAgainstRestores,
                          ::testing::Combine (::testing::ValuesIn (vst3Products()), ::testing::ValuesIn (raceCrews)),
                          RaceTestName());

} // namespace velmora::test
