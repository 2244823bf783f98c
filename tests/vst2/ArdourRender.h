#pragma once

#include "ArdourHost.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <map>

namespace velmora::test
{

/** How a case's track takes the dummy backend's capture signals. */
enum class ArdourTrackInput
{
    firstSignalOnBoth,      // a stereo track, the first capture signal on both inputs
    twoSignals,             // a stereo track, the first capture signal left, the second right
    monoTrack               // a mono track, the first capture signal
};

/** One render through a Linux VST in Ardour: a fresh instance of the plug-in
    in its own track, with these parameters (index to normalised value) set
    through Ardour, and optionally switched off in Ardour's mixer.
*/
struct ArdourRenderCase
{
    std::map<int, float> parameters;
    bool deactivated = false;
    ArdourTrackInput input = ArdourTrackInput::firstSignalOnBoth;
};

/** What Ardour exported, at 48 kHz: for each case its track's two outputs
    (the track's panner switched off: output n is the plug-in's output n, as
    Ardour wired the plug-in), and the two capture signals as a track without
    plug-in passes them.
*/
struct ArdourRenders
{
    std::vector<juce::AudioBuffer<float>> renders;
    juce::AudioBuffer<float> captures;
    int blockSize = 0;
    bool bypassProbeAnswered = false;   // Ardour found the plug-in answering its bypass request
};

/** Renders every case from the dummy backend's given test signal in one
    Ardour session. No renders when Ardour failed: its output
    (ArdourHost::lastOutput) says why.
*/
ArdourRenders renderInArdour (ArdourHost& ardour, int vst2UniqueId, const juce::String& testSignal,
                              const std::vector<ArdourRenderCase>& cases, int numSamples);

/** One channel of a render or of the captures, as a buffer of its own. */
juce::AudioBuffer<float> channelOf (const juce::AudioBuffer<float>& buffer, int index);

} // namespace velmora::test
