#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The host's transport as Echor keeps it for its tempo display: tempo, time
    signature, position in quarter notes, play and record state.
*/
namespace hostPosition
{
    /** The position fields as the display shows them (a field the host leaves
        out keeps its default: 120 bpm, 4/4, all times 0, stopped), and whether
        the tempo among them came from the host.
    */
    struct Record : juce::AudioPlayHead::CurrentPositionInfo
    {
        /** True only when the host reported a tempo for this block: the 120 bpm
            of a position without one is a default, not the host's tempo.
        */
        bool tempoFromHost = false;

        bool operator== (const Record& other) const noexcept
        {
            return tempoFromHost == other.tempoFromHost
                && static_cast<const CurrentPositionInfo&> (*this) == other;
        }

        bool operator!= (const Record& other) const noexcept    { return ! operator== (other); }
    };

    /** What the play head reports for the current block. Without a play head,
        or when it reports nothing, the default position. Audio thread only, as
        play heads require.
    */
    Record fromPlayHead (const juce::AudioPlayHead* playHead);

    /** A tempo a delay time can follow: a finite number above 0. */
    bool isUsableTempo (double bpm) noexcept;

    /** A tempo the host reported that a delay time can follow. */
    bool hasHostTempo (const Record& position) noexcept;
}
