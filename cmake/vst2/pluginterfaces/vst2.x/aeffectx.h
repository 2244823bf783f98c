// Forwards to Debian's free VST2-compatible interface (package fst-dev).
#pragma once

#include "aeffect.h"
#include <pluginterfaces/fst/aeffectx.h>

// fst-dev 0.122 has not established the numbers of several requests that
// JUCE's client answers or sends, and gives them placeholders outside the
// opcode range, so a host's request never reaches the plug-in and the
// plug-in's notices reach no host. These are the numbers hosts use. Each
// keeps its name through a constant of our own (the header may be included
// inside a namespace, as JUCE does, so the names stay qualifiable).

// Host to plug-in.
static constexpr int velmoraEffSetBypass = 44;                  // Ardour probes a plug-in with it
static constexpr int velmoraEffGetTailSize = 52;                // the tail in samples, asked on stop
static constexpr int velmoraEffKeysRequired = 57;
static constexpr int velmoraEffGetNumMidiInputChannels = 78;
static constexpr int velmoraEffGetNumMidiOutputChannels = 79;

#define effSetBypass velmoraEffSetBypass
#define effGetTailSize velmoraEffGetTailSize
#define effKeysRequired velmoraEffKeysRequired
#define effGetNumMidiInputChannels velmoraEffGetNumMidiInputChannels
#define effGetNumMidiOutputChannels velmoraEffGetNumMidiOutputChannels

// Plug-in to host.
static constexpr AudioMasterOpcodesX velmoraAudioMasterIOChanged = (AudioMasterOpcodesX) 13;        // latency or I/O changed
static constexpr AudioMasterOpcodesX velmoraAudioMasterVendorSpecific = (AudioMasterOpcodesX) 35;
static constexpr AudioMasterOpcodesX velmoraAudioMasterUpdateDisplay = (AudioMasterOpcodesX) 42;    // names or programs changed

#define audioMasterIOChanged velmoraAudioMasterIOChanged
#define audioMasterVendorSpecific velmoraAudioMasterVendorSpecific
#define audioMasterUpdateDisplay velmoraAudioMasterUpdateDisplay

// fst-dev declares the speakers of an arrangement as a flexible array, but
// JUCE's VST2 hosting sizes an arrangement as one that holds eight speakers
// and allocates room only for those beyond eight: with the flexible array it
// writes past the end of its allocation. Same fields, eight speakers inline.
struct VelmoraSpeakerArrangement
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
};
#define VstSpeakerArrangement VelmoraSpeakerArrangement
