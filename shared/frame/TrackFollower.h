#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmora
{

/** What the processor frame tells an open editor when the host reports the
    track's name and colour. The frame knows editors only through this.
*/
struct TrackFollower
{
    virtual ~TrackFollower() = default;

    /** Takes the track's name and colour and shows them. */
    virtual void followTrack (const juce::String& name, juce::Colour colour) = 0;
};

} // namespace velmora
