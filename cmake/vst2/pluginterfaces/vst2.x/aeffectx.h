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
