/*
 * Has Ardour scan the Linux VST of a built product and compares what it found with the product's
 * identity and with the channel counts of an in-process processor. The case runs once per product
 * in builtProducts() and is skipped where Ardour is not installed.
 */
#include "ArdourHost.h"
#include "support/BuiltProducts.h"
#include "support/HostDriver.h"

#include <gtest/gtest.h>

namespace velmora::test
{

using ArdourScan = ::testing::TestWithParam<BuiltProduct>;

TEST_P (ArdourScan, FindsTheProductsNameMakerIdAndChannels)
{
    if (! ArdourHost::isInstalled())
        GTEST_SKIP() << "Ardour (Debian package ardour) is not installed";

    const auto& product = GetParam();
    const auto reference = product.create();

    ArdourHost ardour;
    const auto info = ardour.scan (ardour.install (product.vst2File));
    ASSERT_NE (info, nullptr) << ardour.lastOutput();

    EXPECT_EQ (info->getStringAttribute ("id"), juce::String (product.vst2UniqueId()));
    EXPECT_EQ (info->getStringAttribute ("name"), product.name);
    EXPECT_EQ (info->getStringAttribute ("creator"), product.maker);
    EXPECT_EQ (info->getStringAttribute ("category"), "Effect");
    // The default of -1 matches no channel count or flag, so an attribute missing from the scan
    // fails the comparison, also where 0 is the expected value.
    EXPECT_EQ (info->getIntAttribute ("n_inputs", -1), maxChannelsOfMainBus (*reference, true));
    EXPECT_EQ (info->getIntAttribute ("n_outputs", -1), maxChannelsOfMainBus (*reference, false));
    EXPECT_EQ (info->getIntAttribute ("n_midi_inputs", -1), 0);
    EXPECT_EQ (info->getIntAttribute ("n_midi_outputs", -1), 0);
    EXPECT_EQ (info->getIntAttribute ("is_instrument", -1), 0);
    EXPECT_EQ (info->getIntAttribute ("can_process_replace", -1), 1);
}

INSTANTIATE_TEST_SUITE_P (Products, ArdourScan, ::testing::ValuesIn (builtProducts()), ProductTestName());

} // namespace velmora::test
