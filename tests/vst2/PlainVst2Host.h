#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <mutex>

namespace velmora::test
{

/** A Linux VST loaded the way a plain host loads it: straight through its
    entry point, with a host callback of the test's own, so that nothing of
    JUCE's hosting lies between the test and the plug-in. Like Ardour, it sends
    no speaker arrangement, which JUCE's VST2 hosting always does.

    As hosts do, every call into the plug-in holds the host's lock for that
    instance; the lock is recursive, since the plug-in may call the host, and
    the host the plug-in again, on the same thread.
*/
class PlainVst2Host
{
public:
    /** Loads the plug-in file and opens the effect; isOpen() says whether it
        worked, getError() why not. The file stays loaded for the rest of the
        run, as JUCE's hosting leaves a module.
    */
    explicit PlainVst2Host (const juce::String& pluginFile);
    ~PlainVst2Host();

    bool isOpen() const noexcept                    { return effect != nullptr; }
    const juce::String& getError() const noexcept   { return error; }

    /** The channel counts of the effect record. */
    int getNumInputs() const noexcept;
    int getNumOutputs() const noexcept;

    //==============================================================================
    /** Sets rate and block size and switches the effect on. */
    void start (double sampleRate, int blockSize);

    /** One call of processReplacing (single precision): the buffer's channels
        go to the inputs (as many as the effect announces; the buffer must hold
        them), and the outputs come back.
    */
    juce::AudioBuffer<float> process (const juce::AudioBuffer<float>& inputs);

    //==============================================================================
    /** Called when the plug-in reports a parameter change (audioMasterAutomate),
        on the thread it reports from.
    */
    void onAutomate (std::function<void (int index, float value)> listener);

    int numParameters() const;
    void setParameter (int index, float value);
    float getParameter (int index);

    /** The text the plug-in shows for a parameter's value (effGetParamDisplay). */
    juce::String parameterText (int index);

    /** The plug-in's whole state, as a host saves it in a project, and back. */
    juce::MemoryBlock saveState();
    void restoreState (const juce::MemoryBlock& state);

    /** The same, as a host that saves and restores from several threads at
        once without its lock for the instance (a background save while a
        preset loads), yet keeps to what JUCE's VST2 client needs of it: the
        client keeps one chunk for the instance, which the next save replaces
        and a restore frees first thing. So a save holds a chunk guard until
        it has copied its chunk, and a restore holds it until the plug-in
        reports its first restored value (or returns), by which time the
        client has let go of the chunk. The plug-in's own saving and
        restoring meet freely.
    */
    juce::MemoryBlock saveStateConcurrently();
    void restoreStateConcurrently (const juce::MemoryBlock& state);

    /** The editor as hosts ask for it before opening its window: from then on
        the thread that asked is the plug-in's message thread, which runs the
        plug-in's messages only when it idles the editor.
    */
    void createEditor();
    void idleEditor();
    void closeEditor();

private:
    juce::int64 dispatch (int opcode, int index = 0, juce::int64 value = 0, void* ptr = nullptr, float opt = 0.0f);
    juce::int64 dispatchUnlocked (int opcode, int index = 0, juce::int64 value = 0, void* ptr = nullptr, float opt = 0.0f);

    void* effect = nullptr;     // the effect record, kept opaque here
    juce::String error;
    bool started = false;
    std::recursive_mutex lock;
    std::mutex chunkGuard;

    JUCE_DECLARE_NON_COPYABLE (PlainVst2Host)
};

} // namespace velmora::test
