/*
 * Drives a VST2 effect through its C interface: the constructor loads the library, calls its entry
 * point and opens the effect, and the methods then send opcodes or call the functions in the
 * effect record. Ordinary calls into the opened effect hold the instance's recursive lock, while
 * the concurrent save and restore hold only the chunk guard. Parameter reports come back through
 * one static callback, which finds the test's listener in a map shared by all instances. Methods
 * that use the record need isOpen() to be true.
 */
#include "PlainVst2Host.h"

// The interface headers are included into a namespace of their own, as JUCE
// does, so that their C names stay out of the tests.
namespace Vst2
{
#include <pluginterfaces/vst2.x/aeffectx.h>
}

#include <dlfcn.h>

#include <map>
#include <vector>

namespace velmora::test
{

namespace
{
    Vst2::AEffect* effectRecord (void* effect)    { return static_cast<Vst2::AEffect*> (effect); }

    using AutomationListener = std::function<void (int, float)>;

    // The chunk guard a restore on this thread holds until the plug-in first
    // reports a value (restoreStateConcurrently).
    thread_local std::unique_lock<std::mutex>* restoresChunkGuard = nullptr;

    // What each open effect's host listens with; the plug-in calls back from
    // threads of its own, from the moment it exists.
    std::mutex listenersLock;
    std::map<void*, AutomationListener> automationListeners;

    /** The host's side: it says it speaks VST 2.4, passes parameter changes
        to the test's listener and answers nothing else.
    */
    Vst2::VstIntPtr hostCallback (Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr, void*, float opt)
    {
        if (opcode == Vst2::audioMasterVersion)
            return 2400;

        if (opcode == Vst2::audioMasterAutomate)
        {
            // The first report of a concurrent restore lets a waiting save go on. The pointer is
            // thread-local, so reports from other threads leave the guard alone. owns_lock() is
            // false from the second report on, where another unlock() would throw.
            if (restoresChunkGuard != nullptr && restoresChunkGuard->owns_lock())
                restoresChunkGuard->unlock();

            // Copied under the lock but called after its release, so that a listener may itself
            // call onAutomate or cause another report without deadlocking on this non-recursive
            // mutex.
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

    using EntryPoint = Vst2::AEffect* (*) (Vst2::audioMasterCallback);
}

PlainVst2Host::PlainVst2Host (const juce::String& pluginFile)
{
    // RTLD_NOW makes an unresolved function fail here, with a message, instead of at its first
    // call. RTLD_LOCAL keeps the plug-in's symbols from serving libraries loaded later.
    auto* library = dlopen (pluginFile.toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
    {
        error = "cannot load " + pluginFile + ": " + juce::String (dlerror());
        return;
    }

    const auto entryPoint = reinterpret_cast<EntryPoint> (dlsym (library, "VSTPluginMain"));

    if (entryPoint == nullptr)
    {
        error = pluginFile + " has no VSTPluginMain";
        return;
    }

    auto* record = entryPoint (hostCallback);

    if (record == nullptr || record->magic != Vst2::kEffectMagic)
    {
        error = pluginFile + " made no effect";
        return;
    }

    // Set only after the record has passed the checks, so a failed load leaves isOpen() false and
    // the destructor with nothing to close. It must precede effOpen, since dispatch calls through
    // it.
    effect = record;
    dispatch (Vst2::effOpen);
}

PlainVst2Host::~PlainVst2Host()
{
    if (effect == nullptr)
        return;

    // Undoes start() before closing; an effect that was never started gets no switch-off.
    if (started)
        dispatch (Vst2::effMainsChanged, 0, 0);

    dispatch (Vst2::effClose);

    const std::lock_guard<std::mutex> sl (listenersLock);
    // Erased after effClose, so that reports made during closing still find their listener. A
    // later effect may get the same address and must not inherit the entry.
    automationListeners.erase (effect);
}

juce::int64 PlainVst2Host::dispatch (int opcode, int index, juce::int64 value, void* ptr, float opt)
{
    const std::lock_guard<std::recursive_mutex> hostLock (lock);
    return dispatchUnlocked (opcode, index, value, ptr, opt);
}

// Takes no lock: dispatch calls it under the host's lock, the concurrent save and restore under
// the chunk guard.
juce::int64 PlainVst2Host::dispatchUnlocked (int opcode, int index, juce::int64 value, void* ptr, float opt)
{
    auto* record = effectRecord (effect);
    return (juce::int64) record->dispatcher (record, opcode, index, (Vst2::VstIntPtr) value, ptr, opt);
}

int PlainVst2Host::getNumInputs() const noexcept     { return effectRecord (effect)->numInputs; }
int PlainVst2Host::getNumOutputs() const noexcept    { return effectRecord (effect)->numOutputs; }

//==============================================================================
void PlainVst2Host::start (double sampleRate, int blockSize)
{
    // Rate and block size go out while the effect is still off, so that it already knows them when
    // effMainsChanged switches it on.
    dispatch (Vst2::effSetSampleRate, 0, 0, nullptr, (float) sampleRate);
    dispatch (Vst2::effSetBlockSize, 0, blockSize);
    dispatch (Vst2::effMainsChanged, 0, 1);
    started = true;
}

juce::AudioBuffer<float> PlainVst2Host::process (const juce::AudioBuffer<float>& inputs)
{
    const auto numSamples = inputs.getNumSamples();
    jassert (inputs.getNumChannels() >= getNumInputs());

    // Inputs and outputs in buffers of their own, as a host with separate
    // port buffers gives them.
    juce::AudioBuffer<float> in (inputs);
    juce::AudioBuffer<float> out (getNumOutputs(), numSamples);
    // A new buffer's memory is not initialised; cleared, an output the plug-in leaves unwritten
    // reads as silence.
    out.clear();

    std::vector<float*> inputPointers, outputPointers;

    for (int ch = 0; ch < in.getNumChannels(); ++ch)
        inputPointers.push_back (in.getWritePointer (ch));

    for (int ch = 0; ch < out.getNumChannels(); ++ch)
        outputPointers.push_back (out.getWritePointer (ch));

    const std::lock_guard<std::recursive_mutex> hostLock (lock);
    auto* record = effectRecord (effect);
    record->processReplacing (record, inputPointers.data(), outputPointers.data(), numSamples);
    return out;
}

//==============================================================================
void PlainVst2Host::onAutomate (std::function<void (int, float)> listener)
{
    const std::lock_guard<std::mutex> sl (listenersLock);
    // The record's address is the key, so a second call replaces the listener of the first.
    automationListeners[effect] = std::move (listener);
}

int PlainVst2Host::numParameters() const
{
    return effectRecord (effect)->numParams;
}

void PlainVst2Host::setParameter (int index, float value)
{
    const std::lock_guard<std::recursive_mutex> hostLock (lock);
    effectRecord (effect)->setParameter (effectRecord (effect), index, value);
}

float PlainVst2Host::getParameter (int index)
{
    const std::lock_guard<std::recursive_mutex> hostLock (lock);
    return effectRecord (effect)->getParameter (effectRecord (effect), index);
}

juce::String PlainVst2Host::parameterText (int index)
{
    // Zeroed, so that a plug-in that writes nothing gives an empty text.
    char text[128] = {};
    dispatch (Vst2::effGetParamDisplay, index, 0, text);
    return juce::String::fromUTF8 (text);
}

juce::MemoryBlock PlainVst2Host::saveState()
{
    void* data = nullptr;
    const auto size = dispatch (Vst2::effGetChunk, 0, 0, &data);
    // The chunk's memory stays the plug-in's, so its bytes are copied out. A null pointer or a
    // size of 0 or less gives an empty block.
    return data != nullptr && size > 0 ? juce::MemoryBlock (data, (size_t) size) : juce::MemoryBlock();
}

void PlainVst2Host::restoreState (const juce::MemoryBlock& state)
{
    dispatch (Vst2::effSetChunk, 0, (juce::int64) state.getSize(), const_cast<void*> (state.getData()));
}

juce::MemoryBlock PlainVst2Host::saveStateConcurrently()
{
    const std::lock_guard<std::mutex> guard (chunkGuard);
    void* data = nullptr;
    const auto size = dispatchUnlocked (Vst2::effGetChunk, 0, 0, &data);
    // The returned block is built before the guard is released, so no concurrent save or restore
    // can replace or free the chunk during the copy.
    return data != nullptr && size > 0 ? juce::MemoryBlock (data, (size_t) size) : juce::MemoryBlock();
}

void PlainVst2Host::restoreStateConcurrently (const juce::MemoryBlock& state)
{
    std::unique_lock<std::mutex> guard (chunkGuard);
    // Lets hostCallback release the guard from within the dispatcher call below. If no value is
    // reported on this thread, the guard is released on return.
    restoresChunkGuard = &guard;
    dispatchUnlocked (Vst2::effSetChunk, 0, (juce::int64) state.getSize(), const_cast<void*> (state.getData()));
    // Reset while the guard still exists, or a later report on this thread would follow a pointer
    // to a dead local.
    restoresChunkGuard = nullptr;
}

void PlainVst2Host::createEditor()
{
    // The bounds are dropped: the request itself matters here, and no effEditOpen follows, so no
    // window is attached.
    Vst2::ERect* bounds = nullptr;
    dispatch (Vst2::effEditGetRect, 0, 0, &bounds);
}

void PlainVst2Host::idleEditor()
{
    dispatch (Vst2::effEditIdle);
}

void PlainVst2Host::closeEditor()
{
    dispatch (Vst2::effEditClose);
}

} // namespace velmora::test
