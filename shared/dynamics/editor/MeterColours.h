/*
 * Opaque ARGB colours for the meters, kept as plain integers so that constant tables such as the
 * tick marks can store them; painting code wraps them in juce::Colour.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora::meterColours
{

inline constexpr juce::uint32 background = 0xff000000;
inline constexpr juce::uint32 red        = 0xffff0000;
inline constexpr juce::uint32 orange     = 0xffffa500;
inline constexpr juce::uint32 yellow     = 0xffffff00;
inline constexpr juce::uint32 green      = 0xff008000;
inline constexpr juce::uint32 white      = 0xffffffff;
inline constexpr juce::uint32 violet     = 0xffee82ee;
inline constexpr juce::uint32 purple     = 0xff800080;
inline constexpr juce::uint32 blue       = 0xff0000ff;

} // namespace velmora::meterColours
