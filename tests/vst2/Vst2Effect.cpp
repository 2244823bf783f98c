#include "Vst2Effect.h"

// The interface headers are included into a namespace of their own, as JUCE
// does, so that their C names stay out of the tests.
namespace Vst2
{
#include <pluginterfaces/vst2.x/aeffectx.h>
}

namespace velmora::test::vst2
{

namespace
{
    Vst2::AEffect& effectOf (juce::AudioPluginInstance& hosted)
    {
        struct Visitor final : juce::ExtensionsVisitor
        {
            void visitVSTClient (const VSTClient& client) override
            {
                effect = reinterpret_cast<Vst2::AEffect*> (client.getAEffectPtr());
            }

            Vst2::AEffect* effect = nullptr;
        };

        Visitor visitor;
        hosted.getExtensions (visitor);
        jassert (visitor.effect != nullptr);
        return *visitor.effect;
    }

    Vst2::VstIntPtr dispatch (juce::AudioPluginInstance& hosted, int opcode, void* ptr = nullptr)
    {
        auto& effect = effectOf (hosted);
        return effect.dispatcher (&effect, opcode, 0, 0, ptr, 0.0f);
    }
}

juce::int64 dispatchOpcode (juce::AudioPluginInstance& hosted, int opcode)
{
    return (juce::int64) dispatch (hosted, opcode);
}

HeaderNumbers headerNumbers()
{
    return { Vst2::effSetBypass, Vst2::effGetTailSize, Vst2::effKeysRequired,
             Vst2::effGetNumMidiInputChannels, Vst2::effGetNumMidiOutputChannels,
             Vst2::audioMasterIOChanged, Vst2::audioMasterVendorSpecific, Vst2::audioMasterUpdateDisplay };
}

EffectRecord recordOf (juce::AudioPluginInstance& hosted)
{
    const auto& effect = effectOf (hosted);
    const auto flags = effect.flags;

    EffectRecord record;
    record.magic = effect.magic;
    record.uniqueId = effect.uniqueID;
    record.version = effect.version;
    record.numInputs = effect.numInputs;
    record.numOutputs = effect.numOutputs;
    record.numParams = effect.numParams;
    record.canReplacing = (flags & Vst2::effFlagsCanReplacing) != 0;
    record.canDoubleReplacing = (flags & Vst2::effFlagsCanDoubleReplacing) != 0;
    record.programChunks = (flags & Vst2::effFlagsProgramChunks) != 0;
    record.isSynth = (flags & Vst2::effFlagsIsSynth) != 0;
    record.hasDoubleProcessFunction = effect.processDoubleReplacing != nullptr;
    return record;
}

int categoryOf (juce::AudioPluginInstance& hosted)
{
    return (int) dispatch (hosted, Vst2::effGetPlugCategory);
}

int vendorVersionOf (juce::AudioPluginInstance& hosted)
{
    return (int) dispatch (hosted, Vst2::effGetVendorVersion);
}

int canDo (juce::AudioPluginInstance& hosted, const char* feature)
{
    return (int) dispatch (hosted, Vst2::effCanDo, const_cast<char*> (feature));
}

} // namespace velmora::test::vst2
