#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora::test
{

/** A Linux VST loaded the way a plain host loads it: straight through its
    entry point, opened, given a rate and block size and switched on, then fed
    as many inputs as its effect record announces and read from as many
    outputs. Like Ardour, it sends no speaker arrangement, which JUCE's VST2
    hosting always does. Single precision only.
*/
class PlainVst2Host
{
public:
    /** Loads the plug-in file and opens the effect; isOpen() says whether it worked. */
    explicit PlainVst2Host (const juce::String& pluginFile);
    ~PlainVst2Host();

    bool isOpen() const noexcept    { return effect != nullptr; }

    /** The channel counts of the effect record. */
    int getNumInputs() const noexcept;
    int getNumOutputs() const noexcept;

    /** Sets rate and block size and switches the effect on. */
    void start (double sampleRate, int blockSize);

    /** One call of processReplacing: the buffer's channels go to the inputs
        (as many as the effect announces; the buffer must hold them), and the
        outputs come back.
    */
    juce::AudioBuffer<float> process (const juce::AudioBuffer<float>& inputs);

private:
    juce::DynamicLibrary library;
    void* effect = nullptr;     // the effect record, kept opaque here
    bool started = false;

    JUCE_DECLARE_NON_COPYABLE (PlainVst2Host)
};

} // namespace velmora::test
