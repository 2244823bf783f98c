#include "PluginLoader.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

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

std::vector<juce::StringArray> PluginLoader::vst3ProgramLists (juce::AudioPluginInstance& vst3Plugin)
{
    using namespace Steinberg;

    std::vector<juce::StringArray> lists;
    auto* component = static_cast<Vst::IComponent*> (vst3Plugin.getPlatformSpecificData());
    Vst::IUnitInfo* unitInfo = nullptr;

    if (component == nullptr || component->queryInterface (Vst::IUnitInfo_iid, (void**) &unitInfo) != kResultOk
         || unitInfo == nullptr)
        return lists;

    for (int32 list = 0; list < unitInfo->getProgramListCount(); ++list)
    {
        Vst::ProgramListInfo info {};
        auto& names = lists.emplace_back();

        if (unitInfo->getProgramListInfo (list, info) != kResultOk)
            continue;

        for (int32 program = 0; program < info.programCount; ++program)
        {
            Vst::String128 name {};

            if (unitInfo->getProgramName (info.id, program, name) == kResultOk)
                names.add (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name))));
            else
                names.add ("(refused)");
        }
    }

    unitInfo->release();
    return lists;
}

} // namespace velmora::test
