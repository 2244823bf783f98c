#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <mutex>

namespace velmora::test::vst2
{

/** What a VST2 host reads from the effect record of a loaded plug-in. */
struct EffectRecord
{
    int magic = 0, uniqueId = 0, version = 0;
    int numInputs = 0, numOutputs = 0, numParams = 0;
    bool canReplacing = false, canDoubleReplacing = false, programChunks = false, isSynth = false;
    bool hasDoubleProcessFunction = false;
};

/** The effect record behind a plug-in loaded by JUCE's VST2 hosting. */
EffectRecord recordOf (juce::AudioPluginInstance& hosted);

/** The answers to the dispatcher requests a host makes when it lists a plug-in. */
int categoryOf (juce::AudioPluginInstance& hosted);
int vendorVersionOf (juce::AudioPluginInstance& hosted);
int canDo (juce::AudioPluginInstance& hosted, const char* feature);

/** Sends a request with the given opcode number straight to the plug-in's
    dispatcher, as a host does, and returns its answer.
*/
juce::int64 dispatchOpcode (juce::AudioPluginInstance& hosted, int opcode);

/** The numbers our interface header gives the requests that fst-dev leaves
    unnumbered, as JUCE's client and hosting are compiled with them.
*/
struct HeaderNumbers
{
    int setBypass, getTailSize, keysRequired, numMidiInputChannels, numMidiOutputChannels;
    int ioChanged, vendorSpecific, updateDisplay;
};

HeaderNumbers headerNumbers();

/** A Linux VST loaded straight through its entry point, with a host callback
    of the test's own: nothing of JUCE's hosting lies between the test and the
    plug-in. As hosts do, every call into the plug-in holds the host's lock
    for that instance; the lock is recursive, since the plug-in may call the
    host, and the host the plug-in again, on the same thread.
*/
class DirectVst2Host
{
public:
    /** Loads the file and opens the plug-in; isOpen() says whether it worked. */
    explicit DirectVst2Host (const juce::String& file);

    /** Closes the plug-in (the file stays loaded, as JUCE's hosting leaves it). */
    ~DirectVst2Host();

    bool isOpen() const noexcept    { return effect != nullptr; }
    const juce::String& getError() const noexcept    { return error; }

    /** Called when the plug-in reports a parameter change (audioMasterAutomate),
        on the thread it reports from.
    */
    void onAutomate (std::function<void (int index, float value)> listener);

    //==============================================================================
    int numParameters() const;
    void setParameter (int index, float value);
    float getParameter (int index);

    /** The text the plug-in shows for a parameter's value (effGetParamDisplay). */
    juce::String parameterText (int index);

    /** The plug-in's whole state, as a host saves it in a project, and back. */
    juce::MemoryBlock saveState();
    void restoreState (const juce::MemoryBlock& state);

    /** The editor as hosts ask for it before opening its window: from then on
        the thread that asked is the plug-in's message thread, which runs the
        plug-in's messages only when it idles the editor.
    */
    void createEditor();
    void idleEditor();
    void closeEditor();

private:
    juce::int64 dispatch (int opcode, int index = 0, juce::int64 value = 0, void* ptr = nullptr, float opt = 0.0f);

    void* effect = nullptr;     // the plug-in's AEffect
    juce::String error;
    std::recursive_mutex lock;
};

/** The plug-in category a VST2 effect declares. */
constexpr int effectCategory = 1;

/** 'VstP', the magic number every effect record starts with. */
constexpr int effectMagic = 0x56737450;

} // namespace velmora::test::vst2
