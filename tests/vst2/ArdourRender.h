#pragma once

#include "ArdourHost.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <map>

namespace velmora::test
{

/** One render through a Linux VST in Ardour: a fresh instance of the plug-in
    in its own track, with these parameters (index to normalised value) set
    through Ardour, and optionally switched off in Ardour's mixer.
*/
struct ArdourRenderCase
{
    std::map<int, float> parameters;
    bool deactivated = false;
};

/** What Ardour exported for each case: two channels at 48 kHz, channel 0 the
    plug-in's first output, channel 1 the same input without the plug-in.
*/
struct ArdourRenders
{
    std::vector<juce::AudioBuffer<float>> renders;
    int blockSize = 0;
    bool bypassProbeAnswered = false;   // Ardour found the plug-in answering its bypass request
};

/** Renders every case from the dummy backend's given test signal, fed into
    both inputs of each track, in one Ardour session. No renders when Ardour
    failed: its output (ArdourHost::lastOutput) says why.
*/
ArdourRenders renderInArdour (ArdourHost& ardour, int vst2UniqueId, const juce::String& testSignal,
                              const std::vector<ArdourRenderCase>& cases, int numSamples);

} // namespace velmora::test
