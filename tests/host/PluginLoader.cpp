/*
 * Finds and instantiates plug-ins through whichever JUCE format the caller passes, and reaches a
 * VST3 plug-in's component past JUCE's own hosting. Loading builds on describing: the first
 * description found becomes the instance. The direct state calls and the program lists fetch the
 * component through JUCE's extensions visitor, and state travels through a stream object on the
 * stack that wraps a memory block. A plug-in without a VST3 component gives empty results, and
 * setting its state does nothing. Extracting the component state from a host's saved state works
 * on bytes alone and needs no plug-in.
 */
#include "PluginLoader.h"

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

namespace velmora::test
{

namespace
{
    // The SDK's interfaces have no virtual destructors: they are released, not deleted.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor")

    /** A host's stream over a block of memory: reads from the start, writes
        append. Lives on the caller's stack; the plug-in only borrows it.
    */
    class MemoryBlockStream final : public Steinberg::IBStream
    {
    public:
        // Keeps a reference, so the block must outlive the stream.
        explicit MemoryBlockStream (juce::MemoryBlock& blockToUse) : block (blockToUse) {}

        Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override
        {
            // Position stays between 0 and the block's size (seek clamps it, write leaves it at
            // the end), so available is not negative. With 10 bytes and position 8, a request for
            // 4 copies 2; the next one copies 0.
            const auto available = (Steinberg::int64) block.getSize() - position;
            const auto count = (Steinberg::int32) juce::jlimit ((Steinberg::int64) 0, available, (Steinberg::int64) juce::jmax (0, numBytes));
            std::memcpy (buffer, static_cast<const char*> (block.getData()) + position, (size_t) count);
            position += count;

            if (numBytesRead != nullptr)
                *numBytesRead = count;

            // A short or empty read still succeeds: a reader learns of the end from numBytesRead,
            // not from the result.
            return Steinberg::kResultTrue;
        }

        Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override
        {
            block.append (buffer, (size_t) juce::jmax (0, numBytes));
            // Reading and writing share one position, so after a write tell gives the whole size
            // and a read finds nothing until a seek back.
            position = (Steinberg::int64) block.getSize();

            if (numBytesWritten != nullptr)
                *numBytesWritten = numBytes;

            return Steinberg::kResultTrue;
        }

        Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override
        {
            // A mode other than set or current counts from the end. In a block of 10 bytes, -4
            // from the end gives 6, and +5 from the end is clamped to 10.
            const auto base = mode == IBStream::kIBSeekSet ? 0 : mode == IBStream::kIBSeekCur ? position : (Steinberg::int64) block.getSize();
            position = juce::jlimit ((Steinberg::int64) 0, (Steinberg::int64) block.getSize(), base + pos);

            if (result != nullptr)
                *result = position;

            return Steinberg::kResultTrue;
        }

        Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override
        {
            if (pos != nullptr)
                *pos = position;

            return Steinberg::kResultTrue;
        }

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** object) override
        {
            // No reference is added for the returned pointer, because the stream's lifetime is its
            // scope on the stack.
            if (Steinberg::FUnknownPrivate::iidEqual (interfaceId, Steinberg::IBStream::iid)
                 || Steinberg::FUnknownPrivate::iidEqual (interfaceId, Steinberg::FUnknown::iid))
            {
                *object = this;
                return Steinberg::kResultOk;
            }

            *object = nullptr;
            return Steinberg::kNoInterface;
        }

        // Owned by the caller, not counted.
        Steinberg::uint32 PLUGIN_API addRef() override     { return 1; }
        Steinberg::uint32 PLUGIN_API release() override    { return 1; }

    private:
        juce::MemoryBlock& block;
        Steinberg::int64 position = 0;
    };

    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    /** The plug-in's IComponent, or null for a plug-in of another format. */
    Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& plugin)
    {
        // Only the VST3 visit is overridden; for another format the pointer keeps its null.
        struct Visitor final : juce::ExtensionsVisitor
        {
            void visitVST3Client (const VST3Client& client) override    { component = client.getIComponentPtr(); }
            Steinberg::Vst::IComponent* component = nullptr;
        };

        Visitor visitor;
        plugin.getExtensions (visitor);
        // Borrowed from the plug-in: no reference is taken here, so callers do not release it and
        // must not use it after the plug-in is gone.
        return visitor.component;
    }
}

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

    // The format is not asked for an instance here, so the reason has to be written by hand; later
    // failures leave theirs through createInstanceFromDescription.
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

    // Bytes that are not JUCE's binary XML give a null document, and a document without the
    // element is passed over; either way the block stays empty. The text is in MemoryBlock's own
    // base64 form, which fromBase64Encoding reads.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* element = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (element->getAllSubText());

    return component;
}

juce::MemoryBlock PluginLoader::vst3GetComponentState (juce::AudioPluginInstance& vst3Plugin)
{
    juce::MemoryBlock state;
    MemoryBlockStream stream (state);

    // The result of getState is not checked: whatever the plug-in wrote is returned.
    if (auto* component = componentOf (vst3Plugin))
        component->getState (&stream);

    return state;
}

void PluginLoader::vst3SetComponentState (juce::AudioPluginInstance& vst3Plugin, const juce::MemoryBlock& componentState)
{
    // The stream needs a block it may write to, so it gets a copy and the caller's state stays as
    // it was. A new stream starts at position 0, ready to be read from the beginning.
    auto copy = componentState;
    MemoryBlockStream stream (copy);

    if (auto* component = componentOf (vst3Plugin))
        component->setState (&stream);
}

std::vector<juce::StringArray> PluginLoader::vst3ProgramLists (juce::AudioPluginInstance& vst3Plugin)
{
    using namespace Steinberg;

    std::vector<juce::StringArray> lists;
    auto* component = componentOf (vst3Plugin);
    Vst::IUnitInfo* unitInfo = nullptr;

    // A successful query hands over a counted reference, which the release at the end gives back;
    // the component itself is only borrowed.
    if (component == nullptr || component->queryInterface (Vst::IUnitInfo_iid, (void**) &unitInfo) != kResultOk
         || unitInfo == nullptr)
        return lists;

    for (int32 list = 0; list < unitInfo->getProgramListCount(); ++list)
    {
        Vst::ProgramListInfo info {};
        // The entry is added before the list is asked for its info, so a list that refuses still
        // appears, empty, and the result's indices match the plug-in's.
        auto& names = lists.emplace_back();

        if (unitInfo->getProgramListInfo (list, info) != kResultOk)
            continue;

        for (int32 program = 0; program < info.programCount; ++program)
        {
            // Zeroed, so a plug-in that reports success without writing anything yields an empty
            // name.
            Vst::String128 name {};

            // JUCE's UTF-16 character type differs between platforms, hence the cast from the
            // SDK's.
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
