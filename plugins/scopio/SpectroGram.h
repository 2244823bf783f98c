#pragma once

#include "BandAnalysis.h"

#include <juce_audio_processors/juce_audio_processors.h>

class ScopioAudioProcessor;

/** The band display: one row per band from the lowest at the bottom, the left
    channel's bar growing leftwards and the right channel's rightwards from a
    centre column that carries the band labels. Bar lengths span -100 dB to
    0 dB; colours run from blue at the "Band Limit Min" level to red at the
    "Band Limit Max" level and darken below -40 dB.

    A click near the centre switches the labels between the band edges and
    the band centres; anywhere else it freezes or releases the analysis.
*/
class SpectroGram : public juce::Component
{
public:
    SpectroGram (ScopioAudioProcessor& processorToShow, juce::AudioProcessorValueTreeState& state);
    ~SpectroGram() override;

    /** Analyses a frame the editor has taken from the processor (it is the
        editor's until this returns); does nothing while frozen.
    */
    void analyseFrame (scopio::AnalysisFrame& frame);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;

    void setPinkWeighting (bool shouldWeight) noexcept       { analysis.pinkWeighting = shouldWeight; }
    void setLowEndShelf (bool shouldShelve) noexcept         { analysis.lowEndShelf = shouldShelve; }
    bool getPinkWeighting() const noexcept                   { return analysis.pinkWeighting; }
    bool getLowEndShelf() const noexcept                     { return analysis.lowEndShelf; }

    const scopio::BandAnalysis& getAnalysis() const noexcept    { return analysis; }

    /** The colour of a bar at d decibels and linear level v, between the band
        limits in decibels.
    */
    static juce::Colour barColour (float decibels, float level, float bandMinDb, float bandMaxDb) noexcept;

    /** max(20 log10 v, -100) for v > 0, else -100. */
    static float toDecibels (float level) noexcept;

    /** 0: rows labelled with the band edges; 1: with the band centres. */
    int labelSet = 1;
    bool frozen = false;

private:
    ScopioAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& valueTreeState;

    double sampleRate = 0.0;
    float decayFactor = 0.97f;
    float bandMinDb = -100.0f, bandMaxDb = 0.0f;

    scopio::BandAnalysis analysis;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectroGram)
};
