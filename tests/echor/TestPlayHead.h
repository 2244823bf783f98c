#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora::test
{

/** A host's play head: reports the position it is given, or nothing at all. */
struct TestPlayHead : public juce::AudioPlayHead
{
    /** 4/4 at the given tempo, stopped at the start, unless the caller adds more. */
    static PositionInfo at (double bpm, int numerator = 4, int denominator = 4, double ppq = 0.0,
                            bool playing = false, bool recording = false)
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature { numerator, denominator });
        info.setPpqPosition (ppq);
        info.setIsPlaying (playing);
        info.setIsRecording (recording);
        return info;
    }

    juce::Optional<PositionInfo> getPosition() const override    { return position; }

    juce::Optional<PositionInfo> position;
};

} // namespace velmora::test
