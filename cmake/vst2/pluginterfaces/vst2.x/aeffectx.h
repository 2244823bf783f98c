// Forwards to Debian's free VST2-compatible interface (package fst-dev).
#pragma once

#include "aeffect.h"
#include <pluginterfaces/fst/aeffectx.h>

// fst-dev 0.122 has not established the opcode of the host's bypass request
// and gives effSetBypass a placeholder outside the opcode range, so no host's
// request would reach the plug-in. Hosts send it as opcode 44: Ardour's Linux
// VST host probes a plug-in with it before deciding who bypasses.
enum { velmoraEffSetBypass = 44 };
#define effSetBypass velmoraEffSetBypass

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
