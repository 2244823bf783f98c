#pragma once

#include "BusRules.h"
#include "ProductIdentity.h"
#include "RelaxedAtomic.h"
#include "SavedState.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora
{

/** What every product's processor carries: its name and program answers, its
    bus rule, tail, the saved state, the host track's name and colour, and the
    parameter tree with its undo manager. No product's behaviour lives here:
    a product states what differs through its identity and Options.

    Products derive from ProductProcessor<Product>, which adds the block
    routine; they override prepareToPlay, reset and createEditor.
*/
class ProcessorFrame : public juce::AudioProcessor
{
public:
    /** Where a product's answers to the host differ from the usual ones. */
    struct Options
    {
        BusRule busRule = BusRule::equalMonoOrStereoSets;
        double tailSeconds = 0.0;
        int numPrograms = 1;
        double initialSampleRate = 44100.0;     // currentSampleRate until prepared
        bool resetsOnRelease = false;           // releaseResources() calls reset()
    };

    ProcessorFrame (const ProductIdentity& identityOfProduct,
                    const BusesProperties& buses,
                    juce::AudioProcessorValueTreeState::ParameterLayout layout,
                    const Options& optionsOfProduct);

    ~ProcessorFrame() override;

    //==============================================================================
    const juce::String getName() const override                     { return productIdentity.name; }
    void releaseResources() override;
    bool supportsDoublePrecisionProcessing() const override          { return true; }
    double getTailLengthSeconds() const override                     { return frameOptions.tailSeconds; }
    bool acceptsMidi() const override                                { return false; }
    bool producesMidi() const override                               { return false; }
    bool supportsMPE() const override                                { return false; }
    bool isMidiEffect() const override                               { return false; }
    juce::AudioProcessorParameter* getBypassParameter() const override { return nullptr; }
    bool hasEditor() const override                                  { return true; }

    int getNumPrograms() override                                    { return frameOptions.numPrograms; }
    int getCurrentProgram() override                                 { return 0; }
    void setCurrentProgram (int) override                            {}
    const juce::String getProgramName (int) override                 { return "Default"; }
    void changeProgramName (int, const juce::String&) override       {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void updateTrackProperties (const TrackProperties& properties) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    const juce::String& getProductVersion() const noexcept           { return productIdentity.version; }
    BusRule getBusRule() const noexcept                              { return frameOptions.busRule; }

    /** The sample rate to design filters and delays for: the host's, or the
        one given to the last prepareToPlay while the host has set none.
    */
    double designRate() const noexcept;

    /** Looks a parameter of the tree up by its ID (asserts that it exists). */
    juce::RangedAudioParameter& getParameterById (const juce::String& parameterId) const;

    /** The atomic value of a parameter, for the audio thread (asserts that it exists). */
    std::atomic<float>* rawParameterValue (const juce::String& parameterId) const;

    //==============================================================================
    juce::String trackName;
    juce::Colour trackColour { 0x00000000 };
    RelaxedAtomic<double> currentSampleRate;

    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState valueTreeState;

    /** What getStateInformation writes and setStateInformation takes: the
        parameters' values, and what else a product keeps in its saved tree
        (read and write such properties here, from any thread).
    */
    SavedState savedState { valueTreeState };

protected:
    /** The step of a block in which a product's own "bypass" switch acts: at or
        above 0.5 the product resets itself and the block is left as it is.
        Returns true when the rest of the block is to be skipped.
    */
    bool resetIfBypassed (const std::atomic<float>& bypassValue);

private:
    void takeTheLayoutVst2HostsAreTold();

    const ProductIdentity productIdentity;
    const Options frameOptions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProcessorFrame)
};

} // namespace velmora
