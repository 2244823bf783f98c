/*
 * Gives tests access to the raw VST2 effect in two ways. The free functions take an instance
 * hosted by JUCE, fetch its effect record through an extensions visitor, and read its fields or
 * send it opcodes without taking a lock. DirectVst2Host loads the library itself and calls the
 * opened effect under a recursive lock of its own. Its parameter reports return through a static
 * callback, which looks the listener up in a map keyed by the effect record.
 */
#include "Vst2Effect.h"

// The interface headers are included into a namespace of their own, as JUCE
// does, so that their C names stay out of the tests.
namespace Vst2
{
#include <pluginterfaces/vst2.x/aeffectx.h>
}

#include <dlfcn.h>

#include <map>

namespace velmora::test::vst2
{

namespace
{
    // JUCE calls visitVSTClient only for a hosted VST2 plug-in, so the instance must be one: for
    // another format the pointer stays null. The reference leads to the plug-in's own record and
    // must not outlive the hosted instance.
    Vst2::AEffect& effectOf (juce::AudioPluginInstance& hosted)
    {
        struct Visitor final : juce::ExtensionsVisitor
        {
            void visitVSTClient (const VSTClient& client) override
            {
                // JUCE declares its AEffect outside this Vst2 namespace, which makes it another
                // type to the compiler, hence the reinterpret_cast.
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

// The values are matched to the members by position, so their order must follow the declaration of
// HeaderNumbers; two swapped numbers would still compile.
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

    // A copy of the fields at this moment: later changes the plug-in makes to its record don't
    // show in it.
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
    // Taken from the function pointer and not from the flag, so that a test can tell when the two
    // disagree.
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
    // The dispatcher has one non-const pointer for data in either direction, so the const must be
    // cast away to pass the feature's name.
    return (int) dispatch (hosted, Vst2::effCanDo, const_cast<char*> (feature));
}

//==============================================================================
namespace
{
    Vst2::AEffect* aEffect (void* effect)    { return static_cast<Vst2::AEffect*> (effect); }

    using AutomationListener = std::function<void (int, float)>;

    // What each open effect's host listens with; the plug-in calls back from
    // threads of its own, from the moment it exists.
    std::mutex listenersLock;
    std::map<void*, AutomationListener> automationListeners;

    // Serves every DirectVst2Host, with the effect pointer telling them apart. The plug-in may
    // call while its entry point is still running: the version is answered even then, whereas a
    // report without a registered listener is dropped.
    Vst2::VstIntPtr directHostCallback (Vst2::AEffect* effect, int opcode, int index,
                                        Vst2::VstIntPtr, void* const, float opt)
    {
        if (opcode == Vst2::audioMasterVersion)
            return 2400;

        if (opcode == Vst2::audioMasterAutomate)
        {
            // The copy lets the listener run without listenersLock, so it may call onAutomate or
            // set off another report on this thread.
            AutomationListener listener;

            {
                const std::lock_guard<std::mutex> sl (listenersLock);

                if (const auto found = automationListeners.find (effect); found != automationListeners.end())
                    listener = found->second;
            }

            if (listener)
                listener (index, opt);
        }

        return 0;
    }
}

DirectVst2Host::DirectVst2Host (const juce::String& file)
{
    using EntryPoint = Vst2::AEffect* (*) (Vst2::audioMasterCallback);

    // Loaded for the rest of the run, as JUCE's hosting leaves a module.
    auto* library = dlopen (file.toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
    {
        error = "cannot load " + file + ": " + juce::String (dlerror());
        return;
    }

    const auto entryPoint = reinterpret_cast<EntryPoint> (dlsym (library, "VSTPluginMain"));

    if (entryPoint == nullptr)
    {
        error = file + " has no VSTPluginMain";
        return;
    }

    auto* opened = entryPoint (directHostCallback);

    // The magic number is compared before the record is used any further, since it marks the
    // memory as an effect record.
    if (opened == nullptr || opened->magic != effectMagic)
    {
        error = file + " made no effect";
        return;
    }

    // Must be set before effOpen, because dispatch calls through this member.
    effect = opened;
    dispatch (Vst2::effOpen);
}

DirectVst2Host::~DirectVst2Host()
{
    if (effect == nullptr)
        return;

    // The listener is still registered here, so it also gets the reports made during closing.
    // Afterwards the pointer serves only as a map key, as effClose ends the effect's life.
    dispatch (Vst2::effClose);

    const std::lock_guard<std::mutex> sl (listenersLock);
    automationListeners.erase (effect);
}

void DirectVst2Host::onAutomate (std::function<void (int, float)> listener)
{
    const std::lock_guard<std::mutex> sl (listenersLock);
    // One listener per effect: a second call replaces the first.
    automationListeners[effect] = std::move (listener);
}

juce::int64 DirectVst2Host::dispatch (int opcode, int index, juce::int64 value, void* ptr, float opt)
{
    // Recursive because the plug-in may report a change during this call, and the listener may
    // then call the plug-in again on the same thread.
    const std::lock_guard<std::recursive_mutex> hostLock (lock);
    return (juce::int64) aEffect (effect)->dispatcher (aEffect (effect), opcode, index, (Vst2::VstIntPtr) value, ptr, opt);
}

int DirectVst2Host::numParameters() const
{
    return aEffect (effect)->numParams;
}

void DirectVst2Host::setParameter (int index, float value)
{
    const std::lock_guard<std::recursive_mutex> hostLock (lock);
    aEffect (effect)->setParameter (aEffect (effect), index, value);
}

float DirectVst2Host::getParameter (int index)
{
    const std::lock_guard<std::recursive_mutex> hostLock (lock);
    return aEffect (effect)->getParameter (aEffect (effect), index);
}

juce::String DirectVst2Host::parameterText (int index)
{
    // Starts as zeros, so the text is empty if the plug-in writes nothing.
    char text[128] = {};
    dispatch (Vst2::effGetParamDisplay, index, 0, text);
    return juce::String::fromUTF8 (text);
}

juce::MemoryBlock DirectVst2Host::saveState()
{
    void* data = nullptr;
    const auto size = dispatch (Vst2::effGetChunk, 0, 0, &data);
    // The pointer leads to the plug-in's own memory, hence the copy. No pointer, or a size of 0 or
    // less, gives an empty block.
    return data != nullptr && size > 0 ? juce::MemoryBlock (data, (size_t) size) : juce::MemoryBlock();
}

void DirectVst2Host::restoreState (const juce::MemoryBlock& state)
{
    // The bytes are passed in place with their size as the value, so the block must stay alive and
    // unchanged until the call returns.
    dispatch (Vst2::effSetChunk, 0, (juce::int64) state.getSize(), const_cast<void*> (state.getData()));
}

void DirectVst2Host::createEditor()
{
    // Needed only as a place for the plug-in's answer; the size is not used, and no window is
    // opened for the editor.
    Vst2::ERect* bounds = nullptr;
    dispatch (Vst2::effEditGetRect, 0, 0, &bounds);
}

void DirectVst2Host::idleEditor()
{
    dispatch (Vst2::effEditIdle);
}

void DirectVst2Host::closeEditor()
{
    dispatch (Vst2::effEditClose);
}

} // namespace velmora::test::vst2
