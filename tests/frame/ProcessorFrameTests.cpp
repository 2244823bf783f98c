/*
 * Exercises what a product inherits from the processor frame: which bus layouts a host may set,
 * the single fixed program, saving and restoring state, and passing track name and colour to
 * editors. The state tests go through getStateInformation and setStateInformation as a host would,
 * with bytes from the processor itself, from hand-built trees or from damaged data. Between them
 * they fix the restore rules: a missing parameter takes its default, a non-finite value leaves the
 * current one, and unreadable data changes nothing. The track tests use a minimal processor and
 * editor defined here.
 */
#include "SiboAudioProcessor.h"
#include "frame/ParameterFactory.h"
#include "editors/EditorFrame.h"
#include "frame/ProductProcessor.h"
#include "support/HostDriver.h"
#include "support/RepaintProbe.h"

#include <gtest/gtest.h>

namespace velmora::test
{

//==============================================================================
TEST (BusRules, EachRuleAcceptsItsLayoutsOnly)
{
    using Set = juce::AudioChannelSet;
    constexpr auto sets = BusRule::equalMonoOrStereoSets;
    constexpr auto counts = BusRule::equalMonoOrStereoCounts;
    constexpr auto intoStereo = BusRule::monoOrStereoIntoStereo;

    struct Case { const char* what; Set in, out; BusRule rule; bool accepted; };
    // Two discrete channels match stereo in number but are a different channel set. That is where
    // the first two rules part: the one on sets refuses stereo into two discrete channels, the one
    // on counts accepts it. The third rule looks at the output's count too, and wants two channels
    // there whatever the input.
    const Case cases[] = {
        { "mono to mono",                  Set::mono(),      Set::mono(),               sets,       true },
        { "stereo to stereo",              Set::stereo(),    Set::stereo(),             sets,       true },
        { "stereo to mono",                Set::stereo(),    Set::mono(),               sets,       false },
        { "mono to stereo",                Set::mono(),      Set::stereo(),             sets,       false },
        { "three channels on both sides",  Set::createLCR(), Set::createLCR(),          sets,       false },
        { "stereo to two discrete",        Set::stereo(),    Set::discreteChannels (2), sets,       false },
        { "no channels",                   Set::disabled(),  Set::disabled(),           sets,       false },

        { "mono to mono",                  Set::mono(),      Set::mono(),               counts,     true },
        { "stereo to stereo",              Set::stereo(),    Set::stereo(),             counts,     true },
        { "stereo to two discrete",        Set::stereo(),    Set::discreteChannels (2), counts,     true },
        { "mono to stereo",                Set::mono(),      Set::stereo(),             counts,     false },
        { "stereo to mono",                Set::stereo(),    Set::mono(),               counts,     false },
        { "three channels on both sides",  Set::createLCR(), Set::createLCR(),          counts,     false },
        { "no channels",                   Set::disabled(),  Set::disabled(),           counts,     false },

        { "mono to stereo",                Set::mono(),      Set::stereo(),             intoStereo, true },
        { "stereo to stereo",              Set::stereo(),    Set::stereo(),             intoStereo, true },
        { "stereo to two discrete",        Set::stereo(),    Set::discreteChannels (2), intoStereo, true },
        { "mono to mono",                  Set::mono(),      Set::mono(),               intoStereo, false },
        { "stereo to mono",                Set::stereo(),    Set::mono(),               intoStereo, false },
        { "three channels to stereo",      Set::createLCR(), Set::stereo(),             intoStereo, false },
        { "stereo to three channels",      Set::stereo(),    Set::createLCR(),          intoStereo, false },
        { "no input",                      Set::disabled(),  Set::stereo(),             intoStereo, false },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (followsBusRule (c.rule, layout), c.accepted) << c.what << " under rule " << (int) c.rule;
    }
}

TEST (ProcessorFrame, AProductsBusRuleDecidesWhatTheHostMaySet)
{
    SiboAudioProcessor processor;
    ASSERT_EQ (processor.getBusRule(), BusRule::equalMonoOrStereoSets);

    juce::AudioProcessor::BusesLayout mono, monoToStereo;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    monoToStereo.inputBuses.add (juce::AudioChannelSet::mono());
    monoToStereo.outputBuses.add (juce::AudioChannelSet::stereo());

    EXPECT_TRUE (processor.setBusesLayout (mono));
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 1);
    // A refused layout must leave the one before in force, so the output count stays at the 1 that
    // the mono layout set.
    EXPECT_FALSE (processor.setBusesLayout (monoToStereo));
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 1);
}

TEST (ProcessorFrame, ProgramsAreOneFixedDefault)
{
    SiboAudioProcessor processor;

    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Neither selecting nor renaming a program has an effect, and a name is returned even for an
    // index such as 5, beyond the one program there is.
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_EQ (processor.getProgramName (5), "Default");
    processor.changeProgramName (0, "Other");
    EXPECT_EQ (processor.getProgramName (0), "Default");
}

//==============================================================================
static juce::MemoryBlock saveState (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

static void restoreState (juce::AudioProcessor& processor, const juce::MemoryBlock& block)
{
    // The size comes from the block, so a block that was cut short reaches the processor as
    // shorter data.
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

TEST (ProcessorFrame, StateRoundTripRestoresEveryParameterExactly)
{
    SiboAudioProcessor source;

    // These are real values, not normalised ones, and a parameter may snap them to its grid. The
    // comparison below is therefore with what the source holds, not with this table.
    const std::pair<const char*, float> settings[] = {
        { "inputgain", 2.0f }, { "outputgain", 0.5f }, { "threshold", 0.1234f }, { "highpasshz", 7.25f },
        { "depth", 6.5f }, { "dynamics", 0.55f }, { "mode", 1.0f }, { "bypass", 1.0f } };

    for (auto [id, value] : settings)
        HostDriver::setParameter (source, id, value);

    source.automationEnabled = true;
    source.trackName = "Vocals";

    const auto state = saveState (source);

    // A fresh processor starts from its defaults, so a match on the changed settings can only come
    // from the state.
    SiboAudioProcessor restored;
    restoreState (restored, state);

    // Walks the processor's own list, so parameters that the table leaves alone, such as
    // "hostmeter", are compared as well.
    for (auto* p : source.getParameters())
    {
        auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (*p);
        const auto id = ranged.getParameterID();
        EXPECT_EQ (restored.valueTreeState.getRawParameterValue (id)->load(),
                   source.valueTreeState.getRawParameterValue (id)->load()) << id;
    }

    // Not part of the state.
    EXPECT_FALSE ((bool) restored.automationEnabled);
    EXPECT_TRUE (restored.trackName.isEmpty());
}

TEST (ProcessorFrame, StateIsTheParameterTreeInTheBinaryFormat)
{
    SiboAudioProcessor processor;
    HostDriver::setParameter (processor, "depth", 4.0f);

    const auto state = saveState (processor);
    // Reading the bytes directly as a ValueTree shows that the state has no header or wrapper of
    // its own around the tree.
    const auto tree = juce::ValueTree::readFromData (state.getData(), state.getSize());

    ASSERT_TRUE (tree.isValid());
    EXPECT_EQ (tree.getType().toString(), "Sibo");
    EXPECT_EQ (tree.getNumProperties(), 0);
    // The eight parameters set in the round-trip test and "hostmeter" make nine. With the ID check
    // below, this leaves no room for a missing parameter or an extra child.
    ASSERT_EQ (tree.getNumChildren(), 9);

    juce::StringArray ids;

    for (const auto& child : tree)
    {
        EXPECT_EQ (child.getType().toString(), "PARAM");
        EXPECT_EQ (child.getNumProperties(), 2);
        // The value is stored as a number, not as text, so restoring it needs no parsing.
        EXPECT_TRUE (child.getProperty ("value").isDouble());
        ids.add (child.getProperty ("id").toString());
    }

    for (auto* p : processor.getParameters())
        EXPECT_TRUE (ids.contains (dynamic_cast<juce::RangedAudioParameter&> (*p).getParameterID()));

    // The latest value is in the bytes even though nothing flushed the tree.
    EXPECT_EQ ((float) tree.getChildWithProperty ("id", "depth").getProperty ("value"), 4.0f);
}

TEST (ProcessorFrame, EmptyOrBrokenStateChangesNothing)
{
    SiboAudioProcessor processor;
    // 5.0 differs from the default of 3.0, so a restore that wrongly fell back to defaults would
    // show.
    HostDriver::setParameter (processor, "depth", 5.0f);

    processor.setStateInformation (nullptr, 0);
    const char junk[] = { 1, 2, 3, 4, 5, 6, 7 };
    processor.setStateInformation (junk, (int) sizeof (junk));
    // In the tree's binary form the first five bytes are the type name "Sibo" and its terminating
    // zero. The cut thus keeps a valid name but no parameters, and this must not count as a state
    // in which all of them are missing.
    auto truncated = saveState (processor);
    truncated.setSize (5);
    restoreState (processor, truncated);

    EXPECT_EQ (HostDriver::getParameter (processor, "depth"), 5.0f);
}

TEST (ProcessorFrame, AnotherProductsStateSetsTheParametersItShares)
{
    // A compressor's tree: it shares the gains with Sibo but not "ratio".
    juce::ValueTree other ("Squeezel");

    // setProperty returns the tree itself, which allows the chain. The null arguments mean that no
    // undo manager records these steps.
    auto addParam = [&other] (const char* id, double value)
    {
        juce::ValueTree param ("PARAM");
        param.setProperty ("id", id, nullptr).setProperty ("value", value, nullptr);
        other.appendChild (param, nullptr);
    };

    addParam ("inputgain", 2.0);
    addParam ("outputgain", 0.5);
    addParam ("ratio", 4.0);

    // Written in the same binary form that getStateInformation produces. The root type is
    // "Squeezel" instead of "Sibo", and the restore has to accept it all the same.
    juce::MemoryOutputStream stream;
    other.writeToStream (stream);

    // "depth" is away from its default before the restore.
    SiboAudioProcessor processor;
    HostDriver::setParameter (processor, "depth", 5.0f);
    ASSERT_NE (HostDriver::parameter (processor, "depth").getDefaultValue(), HostDriver::parameter (processor, "depth").getValue());

    processor.setStateInformation (stream.getData(), (int) stream.getDataSize());

    // Restored values land on this product's own grid.
    const auto onGrid = [&processor] (const char* id, float value)
    {
        // Expected values go through the parameter's own range, because 2.0 or 0.5 need not be a
        // legal step in this product.
        return HostDriver::parameter (processor, id).getNormalisableRange().snapToLegalValue (value);
    };

    EXPECT_EQ (HostDriver::getParameter (processor, "inputgain"), onGrid ("inputgain", 2.0f));
    EXPECT_EQ (HostDriver::getParameter (processor, "outputgain"), onGrid ("outputgain", 0.5f));
    // The tree replaces the whole state: a parameter it lacks takes its default.
    EXPECT_EQ (HostDriver::getParameter (processor, "depth"), 3.0f);
    // Checks the normalised value too, so the parameter itself is back at its default and not just
    // the real value read above.
    EXPECT_EQ (HostDriver::parameter (processor, "depth").getValue(), HostDriver::parameter (processor, "depth").getDefaultValue());
}

TEST (ProcessorFrame, RestoringAStateKeepsTheUndoHistory)
{
    SiboAudioProcessor processor;
    // Taken while "depth" is still at its default of 3.0, the value expected after the restore.
    const auto saved = saveState (processor);

    // An edit the host's undo can take back.
    processor.undoManager.beginNewTransaction ("edit");
    // Editing the tree with the undo manager records the change as undoable. The parameter follows
    // the tree at once, as the next check shows.
    processor.valueTreeState.state.getChildWithProperty ("id", "depth").setProperty ("value", 6.0, &processor.undoManager);
    EXPECT_EQ (HostDriver::getParameter (processor, "depth"), 6.0f);
    ASSERT_TRUE (processor.undoManager.canUndo());

    restoreState (processor, saved);
    EXPECT_EQ (HostDriver::getParameter (processor, "depth"), 3.0f);
    // JUCE's replaceState clears the history of the undo manager its value tree was given, so a
    // restore that relied on it alone could lose the user's edits.
    EXPECT_TRUE (processor.undoManager.canUndo()) << "the session's undo history stays";
    // The description belongs to the next step to undo. It is still "edit", so the restore has
    // added no transaction of its own on top.
    EXPECT_EQ (processor.undoManager.getUndoDescription(), "edit");
}

TEST (ProcessorFrame, NonFiniteValuesInAStateAreIgnored)
{
    SiboAudioProcessor processor;
    HostDriver::setParameter (processor, "depth", 5.0f);
    HostDriver::setParameter (processor, "inputgain", 2.0f);
    // Read back after setting, since 2.0 may have been snapped. The restore must leave exactly
    // this value.
    const auto inputGain = HostDriver::getParameter (processor, "inputgain");

    // copyState returns a separate tree, so the bad values below do not touch the processor before
    // setStateInformation delivers them.
    auto tree = processor.valueTreeState.copyState();
    tree.getChildWithProperty ("id", "depth").setProperty ("value", std::numeric_limits<double>::quiet_NaN(), nullptr);
    tree.getChildWithProperty ("id", "inputgain").setProperty ("value", std::numeric_limits<double>::infinity(), nullptr);
    tree.getChildWithProperty ("id", "threshold").setProperty ("value", 0.1, nullptr);

    juce::MemoryOutputStream stream;
    tree.writeToStream (stream);
    processor.setStateInformation (stream.getData(), (int) stream.getDataSize());

    // The value before the restore stays, not the default of 3.0: an entry that is present but
    // unusable is treated differently from one that is absent.
    EXPECT_EQ (HostDriver::getParameter (processor, "depth"), 5.0f);
    EXPECT_EQ (HostDriver::getParameter (processor, "inputgain"), inputGain);
    // A good value beside the bad ones still takes effect, so one bad entry does not discard the
    // whole state. The tolerance allows for snapping.
    EXPECT_NEAR (HostDriver::getParameter (processor, "threshold"), 0.1f, 1.0e-4f);
}

//==============================================================================
namespace
{
    /** The smallest product: a frame, one parameter, and an editor frame that
        paints its track strip.
    */
    struct TrackOnlyEditor final : public EditorFrame
    {
        explicit TrackOnlyEditor (ProcessorFrame& p)
            : EditorFrame (p, { 100, 100, juce::Colour (0xff102030), 10 })
        {
            setEditorSize (100, 100);
        }

        // The fill covers the whole component, so it has to come before the strip or it would
        // paint over it.
        void paint (juce::Graphics& g) override    { g.fillAll (backgroundColour); paintTrackStrip (g); }
        void resized() override                    { layOutAreas(); }
    };

    // A member template such as processSamples cannot be virtual; passing this type to the base
    // lets the base call it without a virtual function.
    struct TrackProcessor final : public ProductProcessor<TrackProcessor>
    {
        TrackProcessor()
            : ProductProcessor ({ "Track", "1.0.0" },
                                BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo())
                                                 .withOutput ("Output", juce::AudioChannelSet::stereo()),
                                { parameters::switchParameter ("bypass", "Plugin Bypass", 0.0f) }, {})
        {
        }

        void prepareToPlay (double, int) override {}
        // The caller takes ownership, which is why the tests put the editor into a unique_ptr.
        juce::AudioProcessorEditor* createEditor() override    { return new TrackOnlyEditor (*this); }

        template <typename Sample>
        void processSamples (juce::AudioBuffer<Sample>&) {}
    };
}

TEST (ProcessorFrame, TrackNameAndColourReachTheOpenEditorAndLaterOnes)
{
    TrackProcessor processor;
    EXPECT_TRUE (processor.trackName.isEmpty());
    // The default juce::Colour is transparent black, ARGB 0, which stands for no colour received
    // yet.
    EXPECT_EQ (processor.trackColour.getARGB(), 0u);

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    auto& trackEditor = dynamic_cast<TrackOnlyEditor&> (*editor);
    RepaintProbe repaints (trackEditor);
    // Discards the repaints caused by opening the editor, so the later count belongs to the track
    // update alone.
    repaints.take();

    juce::AudioProcessor::TrackProperties properties;
    properties.name = "Lead Vox";
    properties.colour = juce::Colour (0xff8b0000);
    processor.updateTrackProperties (properties);

    EXPECT_EQ (processor.trackName, "Lead Vox");
    EXPECT_EQ (processor.trackColour, juce::Colour (0xff8b0000));
    EXPECT_EQ (trackEditor.trackName, "Lead Vox");
    EXPECT_EQ (trackEditor.trackColour, juce::Colour (0xff8b0000));
    EXPECT_GT (repaints.take(), 0) << "the open editor repaints with the new track";
    // The probe stays in scope longer than the editor, so it is removed before editor.reset()
    // destroys the component it was attached to.
    repaints.remove();

    // The editor paints its bottom strip in the colour it was handed.
    const auto image = trackEditor.createComponentSnapshot (trackEditor.getLocalBounds());
    // The editor is 100 pixels high, so y = 97 lies in the strip at the bottom, while (50, 50)
    // shows the plain background.
    EXPECT_EQ (image.getPixelAt (3, 97), juce::Colour (0xff8b0000));
    EXPECT_EQ (image.getPixelAt (50, 50), juce::Colour (0xff102030));

    // While an editor is active, createEditorIfNeeded returns that same one. It has to be gone
    // before a second, new editor can be made.
    editor.reset();

    std::unique_ptr<juce::AudioProcessorEditor> later (processor.createEditorIfNeeded());
    EXPECT_EQ (dynamic_cast<TrackOnlyEditor&> (*later).trackName, "Lead Vox");
}

TEST (ProcessorFrame, TrackPropertiesWithoutAnEditorReachTheNextOneOpened)
{
    TrackProcessor processor;

    juce::AudioProcessor::TrackProperties properties;
    properties.name = "Bus";
    properties.colour = juce::Colour (0xff2f5f8f);
    processor.updateTrackProperties (properties);
    // Confirms that no editor was there to receive the update, so the name and colour found below
    // must have been kept by the processor.
    ASSERT_EQ (processor.getActiveEditor(), nullptr);

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    auto& trackEditor = dynamic_cast<TrackOnlyEditor&> (*editor);
    EXPECT_EQ (trackEditor.trackName, "Bus");

    const auto image = trackEditor.createComponentSnapshot (trackEditor.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (3, 97), juce::Colour (0xff2f5f8f));
}

} // namespace velmora::test
