#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The host's transport as Echor keeps it for its tempo display: tempo, time
    signature, position in quarter notes, play and record state.
*/
namespace hostPosition
{
    using Record = juce::AudioPlayHead::CurrentPositionInfo;

    /** What the play head reports for the current block. Without a play head,
        or when it reports nothing, the default position (120 bpm, 4/4, all
        times 0, stopped); a field the host leaves out keeps its default.
        Audio thread only, as play heads require.
    */
    Record fromPlayHead (const juce::AudioPlayHead* playHead);

    /** A tempo a delay time can follow: a finite number above 0. */
    bool isUsableTempo (double bpm) noexcept;

    /** The tempo, the bpm of the record when usable, 120 otherwise. */
    double tempoOr120 (const Record& position) noexcept;
}
