#include "ArdourHost.h"
#include "ProductUnderTest.h"

#include <gtest/gtest.h>

namespace velmora::test
{

TEST (ArdourScan, FindsTheProductsNameMakerIdAndChannels)
{
    if (! ArdourHost::isInstalled())
        GTEST_SKIP() << "Ardour (Debian package ardour) is not installed";

    const auto& product = productUnderTest();
    const auto reference = product.createProcessor();

    ArdourHost ardour;
    const auto info = ardour.scan (ardour.install (product.vst2File));
    ASSERT_NE (info, nullptr) << ardour.lastOutput();

    EXPECT_EQ (info->getStringAttribute ("id"), juce::String (product.vst2UniqueId()));
    EXPECT_EQ (info->getStringAttribute ("name"), product.name);
    EXPECT_EQ (info->getStringAttribute ("creator"), product.maker);
    EXPECT_EQ (info->getStringAttribute ("category"), "Effect");
    EXPECT_EQ (info->getIntAttribute ("n_inputs", -1), reference->getTotalNumInputChannels());
    EXPECT_EQ (info->getIntAttribute ("n_outputs", -1), reference->getTotalNumOutputChannels());
    EXPECT_EQ (info->getIntAttribute ("n_midi_inputs", -1), 0);
    EXPECT_EQ (info->getIntAttribute ("n_midi_outputs", -1), 0);
    EXPECT_EQ (info->getIntAttribute ("is_instrument", -1), 0);
    EXPECT_EQ (info->getIntAttribute ("can_process_replace", -1), 1);
}

} // namespace velmora::test
