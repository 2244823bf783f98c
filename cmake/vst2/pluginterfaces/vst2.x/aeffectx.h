// Forwards to Debian's free VST2-compatible interface (package fst-dev).
#pragma once
#include <pluginterfaces/fst/aeffectx.h>
