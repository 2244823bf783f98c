#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace velmora::test
{

/** Loads a built plug-in file through JUCE's hosting of the given format. */
struct PluginLoader
{
    /** The descriptions the format finds in the file (one per plug-in class). */
    static juce::OwnedArray<juce::PluginDescription> describe (juce::AudioPluginFormat& format, const juce::String& path);

    /** A new instance of the first plug-in in the file; null with the reason in error. */
    static std::unique_ptr<juce::AudioPluginInstance> load (juce::AudioPluginFormat& format, const juce::String& path,
                                                            double sampleRate, int blockSize, juce::String& error);

    /** The plug-in's own component state inside what JUCE's VST3 hosting saves
        (an XML element holding base64 blocks); empty when there is none.
    */
    static juce::MemoryBlock vst3ComponentState (const juce::MemoryBlock& hostState);

    /** The component state straight from a VST3 plug-in's IComponent
        (getState), and back (setState), as a host calls them: without the
        message-thread lock JUCE's hosting holds around its own calls.
    */
    static juce::MemoryBlock vst3GetComponentState (juce::AudioPluginInstance& vst3Plugin);
    static void vst3SetComponentState (juce::AudioPluginInstance& vst3Plugin, const juce::MemoryBlock& componentState);

    /** The program lists a VST3 plug-in gives a host (IUnitInfo), each as its
        programs' names; a program whose name is refused reads "(refused)".
        JUCE's hosting reads no list for a plug-in of one program, so the
        component is asked directly, as Steinberg's validator asks it.
    */
    static std::vector<juce::StringArray> vst3ProgramLists (juce::AudioPluginInstance& vst3Plugin);
};

} // namespace velmora::test
