// Forwards to Debian's free VST2-compatible interface (package fst-dev).
#pragma once

// fst-dev marks every name whose value it has not established yet as
// deprecated; JUCE's client and hosting touch dozens of them (speaker
// arrangements, SMPTE rates, editor opcodes), so the warnings would drown the
// build log of every plug-in. The names that matter are settled in aeffectx.h.
#ifndef FST_DONT_DEPRECATE_UNKNOWN
 #define FST_DONT_DEPRECATE_UNKNOWN 1
#endif

#include <pluginterfaces/fst/aeffect.h>
