#include "NonFiniteAutomation.h"
#include "PluginLoader.h"
#include "support/BuiltProducts.h"

#include <gtest/gtest.h>

namespace velmora::test
{

/** A product's VST3 build loaded through JUCE's VST3 hosting, its parameters
    automated with values that are no numbers; the product is the parameter.
*/
class Vst3Automation : public ::testing::TestWithParam<BuiltProduct>
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;

    void SetUp() override
    {
        juce::String error;
        plugin = PluginLoader::load (format, GetParam().vst3Bundle, sampleRate, blockSize, error);
        ASSERT_NE (plugin, nullptr) << error;
        local = GetParam().create();
    }

    juce::VST3PluginFormat format;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessor> local;
};

// The host's value reaches the plug-in twice, through the edit controller
// and through the process call's parameter queue: a NaN on either way keeps
// the value the parameter had, so the output is what it was. (An infinity
// the client limits to the range on the first way; the VST2 tests send
// infinities as they are.)
TEST_P (Vst3Automation, ANaNFromTheHostKeepsEveryParameterWhereItWas)
{
    AutomationPair pair (*plugin, *local, sampleRate, blockSize);
    ASSERT_EQ (pair.processAndCompare (2), "");

    for (int i = 0; i < pair.numParameters(); ++i)
    {
        SCOPED_TRACE (local->getParameters()[i]->getName (100));
        pair.automate (i, valueOf (NonFinite::nan));
        EXPECT_EQ (pair.processAndCompare (3), "");
    }
}

INSTANTIATE_TEST_SUITE_P (Products, Vst3Automation, ::testing::ValuesIn (vst3Products()), ProductTestName());

} // namespace velmora::test
