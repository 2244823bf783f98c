#include "PluginLoader.h"

namespace velmora::test
{

juce::OwnedArray<juce::PluginDescription> PluginLoader::describe (juce::AudioPluginFormat& format, const juce::String& path)
{
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, juce::File (path).getFullPathName());
    return descriptions;
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::load (juce::AudioPluginFormat& format, const juce::String& path,
                                                                double sampleRate, int blockSize, juce::String& error)
{
    auto descriptions = describe (format, path);

    if (descriptions.isEmpty())
    {
        error = "no plug-in found in " + path;
        return {};
    }

    return format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);
}

juce::MemoryBlock PluginLoader::vst3ComponentState (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock component;

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* element = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (element->getAllSubText());

    return component;
}

} // namespace velmora::test
