/*
 * Copies what the host reports about its transport into a plain record, and tells whether that
 * record holds a tempo to work with. Each item is optional, so one the host leaves out keeps the
 * record's default.
 */
#include "HostPosition.h"

namespace hostPosition
{

Record fromPlayHead (const juce::AudioPlayHead* playHead)
{
    Record record;

    if (playHead == nullptr)
        return record;

    const auto position = playHead->getPosition();

    if (! position.hasValue())
        return record;

    if (const auto signature = position->getTimeSignature())
    {
        record.timeSigNumerator = signature->numerator;
        record.timeSigDenominator = signature->denominator;
    }

    if (const auto loop = position->getLoopPoints())
    {
        record.ppqLoopStart = loop->ppqStart;
        record.ppqLoopEnd = loop->ppqEnd;
    }

    if (const auto frameRate = position->getFrameRate())
        record.frameRate = *frameRate;

    if (const auto seconds = position->getTimeInSeconds())
        record.timeInSeconds = *seconds;

    if (const auto barStart = position->getPpqPositionOfLastBarStart())
        record.ppqPositionOfLastBarStart = *barStart;

    if (const auto ppq = position->getPpqPosition())
        record.ppqPosition = *ppq;

    if (const auto origin = position->getEditOriginTime())
        record.editOriginTime = *origin;

    if (const auto bpm = position->getBpm())
    {
        record.bpm = *bpm;
        // Tells a tempo the host reported from the default, which may be the same number.
        record.tempoFromHost = true;
    }

    if (const auto samples = position->getTimeInSamples())
        record.timeInSamples = *samples;

    record.isPlaying = position->getIsPlaying();
    record.isRecording = position->getIsRecording();
    record.isLooping = position->getIsLooping();
    return record;
}

bool isUsableTempo (double bpm) noexcept
{
    // The comparison alone would let infinity through; zero is refused because a beat would have
    // no finite length.
    return std::isfinite (bpm) && bpm > 0.0;
}

bool hasHostTempo (const Record& position) noexcept
{
    // Both tests are needed, since fromPlayHead stores the host's figure unchecked: a reported 0
    // sets the flag but is no usable tempo.
    return position.tempoFromHost && isUsableTempo (position.bpm);
}

} // namespace hostPosition
