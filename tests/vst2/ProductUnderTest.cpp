/*
 * Gathers the identity and file paths that the build defines as constants into one shared object,
 * derives the numeric ID and version from its texts, and makes processors through the product's
 * factory function.
 */
#include "ProductUnderTest.h"

// Defined by the product's entry file, which each test executable compiles.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace velmora::test
{

namespace built
{
    // Constants at namespace scope have internal linkage by default, so their definitions must be
    // extern too for these to link.
    extern const char* const name;
    extern const char* const maker;
    extern const char* const code;
    extern const char* const version;
    extern const char* const vst2File;
    extern const char* const vst3Bundle;
}

const ProductUnderTest& productUnderTest()
{
    static const ProductUnderTest product { built::name, built::maker, built::code, built::version,
                                            built::vst2File, built::vst3Bundle };
    return product;
}

int ProductUnderTest::vst2UniqueId() const
{
    jassert (code.length() == 4);
    // The code "Abcd" gives 0x41626364.
    return (int) juce::ByteOrder::bigEndianInt (code.toRawUTF8());
}

int ProductUnderTest::versionCode() const
{
    const auto parts = juce::StringArray::fromTokens (version, ".", {});
    jassert (parts.size() == 3);
    // 1.2.3 gives 0x010203; a minor or patch number above 255 would run into the field above it.
    return (parts[0].getIntValue() << 16) | (parts[1].getIntValue() << 8) | parts[2].getIntValue();
}

std::unique_ptr<juce::AudioProcessor> ProductUnderTest::createProcessor() const
{
    return std::unique_ptr<juce::AudioProcessor> (createPluginFilter());
}

} // namespace velmora::test
