#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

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

/** The plug-in category a VST2 effect declares. */
constexpr int effectCategory = 1;

/** 'VstP', the magic number every effect record starts with. */
constexpr int effectMagic = 0x56737450;

} // namespace velmora::test::vst2
