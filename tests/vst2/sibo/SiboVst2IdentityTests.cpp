#include "HostedVst2Test.h"
#include "Vst2Effect.h"

namespace velmora::test
{

using SiboVst2 = HostedVst2Test;

// The generic suites derive the expected codes from the build's identity;
// here they are the literal values a Sibo project saved by a host carries.
TEST_F (SiboVst2, IsTheEffectSiboOfVelmoraVersion10602)
{
    const auto record = vst2::recordOf (*hosted);

    EXPECT_EQ (record.uniqueId, 0x5369626f);    // 'Sibo'
    EXPECT_EQ (record.version, 0x10602);        // 1.6.2
    EXPECT_EQ (vst2::vendorVersionOf (*hosted), 0x10602);
    EXPECT_EQ (vst2::categoryOf (*hosted), 1);  // effect
    EXPECT_EQ (hosted->getName(), "Sibo");
    EXPECT_EQ (hosted->getPluginDescription().manufacturerName, "Velmora");
}

} // namespace velmora::test
