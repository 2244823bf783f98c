#pragma once

#include "RelaxedAtomic.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora
{

/** What every product's processor carries: its name and program answers, the
    bus rule, the saved state, the host track's name and colour, and the
    parameter tree with its undo manager.

    The product supplies its buses, its name (also the saved-state type) and
    its parameter layout; it overrides prepareToPlay, processBlock, reset and
    createEditor, and whatever its own rules change.
*/
class ProcessorFrame : public juce::AudioProcessor
{
public:
    ProcessorFrame (const BusesProperties& buses,
                    const juce::String& productName,
                    juce::AudioProcessorValueTreeState::ParameterLayout layout);

    //==============================================================================
    const juce::String getName() const override                     { return productName; }
    void releaseResources() override                                 { reset(); }
    bool supportsDoublePrecisionProcessing() const override          { return true; }
    double getTailLengthSeconds() const override                     { return 0.0; }
    bool acceptsMidi() const override                                { return false; }
    bool producesMidi() const override                               { return false; }
    bool supportsMPE() const override                                { return false; }
    bool isMidiEffect() const override                               { return false; }
    juce::AudioProcessorParameter* getBypassParameter() const override { return nullptr; }
    bool hasEditor() const override                                  { return true; }

    int getNumPrograms() override                                    { return 1; }
    int getCurrentProgram() override                                 { return 0; }
    void setCurrentProgram (int) override                            {}
    const juce::String getProgramName (int) override                 { return "Default"; }
    void changeProgramName (int, const juce::String&) override       {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void updateTrackProperties (const TrackProperties& properties) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    /** The frame's bus rule: equal channel sets on the main input and output,
        with one or two channels.
    */
    static bool isMonoOrStereoWithEqualSets (const BusesLayout& layouts);

    /** Looks a parameter of the tree up by its ID (asserts that it exists). */
    juce::RangedAudioParameter& getParameterById (const juce::String& parameterId) const;

    //==============================================================================
    juce::String trackName;
    juce::Colour trackColour { 0x00000000 };
    juce::String productVersion;    // set by the product ("1.6.2"); shown by the information button
    RelaxedAtomic<double> currentSampleRate { 44100.0 };

    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState valueTreeState;

private:
    const juce::String productName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProcessorFrame)
};

} // namespace velmora
