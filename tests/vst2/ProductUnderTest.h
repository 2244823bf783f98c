#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora::test
{

/** The product a VST2 test executable checks: its identity as the build fixed
    it, its built plug-in files, and its processor in-process.
*/
struct ProductUnderTest
{
    juce::String name, maker, code, version;
    juce::String vst2File;
    juce::String vst3Bundle;    // empty when the product has no VST3 build

    /** The VST2 unique ID: the four characters of the plug-in code, big-endian. */
    int vst2UniqueId() const;

    /** 0xMMmmpp from the version MM.mm.pp. */
    int versionCode() const;

    bool hasVst3() const    { return vst3Bundle.isNotEmpty(); }

    /** A new instance of the product's processor, made by its own factory function. */
    std::unique_ptr<juce::AudioProcessor> createProcessor() const;
};

/** The product this test executable was built for. */
const ProductUnderTest& productUnderTest();

} // namespace velmora::test
