/*
 * Drives the Echor editor against a real processor and checks its layout, looks, parameter
 * attachments, painted pixels and handling of the host's tempo. The fixture prepares the
 * processor, opens windows on it and plays the host by processing single blocks with a temporary
 * play head. Tempo tests stop the display's timer and tick it by hand, so a reported tempo reaches
 * the delay times only when the test asks for it: first a block, then a tick, then a look at the
 * parameters. The parameterised suite at the end runs one such sequence for several orders of
 * opening the window and learning the tempo.
 */
#include "EchorAudioProcessorEditor.h"
#include "TestPlayHead.h"

#include "support/HostDriver.h"
#include "support/MessagePump.h"
#include "support/PixelChecks.h"
#include "support/TestFonts.h"

namespace velmora::test
{

using P = EchorAudioProcessor;

namespace
{
    // The three blues are steps of the same colour, each channel falling by a factor of about 1.4
    // and losing its fraction: red goes from 0x22 (34) to 0x18 (24) to 0x11 (17).
    const juce::Colour background { 0xff224a5f }, panel { 0xff183443 }, columnPanel { 0xff11252f };
    const juce::Colour goldenrod { 0xffdaa520 }, well { 0xff0a1818 };
}

// Gives each test a freshly prepared processor. Editors are locals of the test bodies, so they are
// destroyed before the processor they refer to.
class EchorEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running on an unprepared processor.
        ASSERT_TRUE (HostDriver::prepare (processor, 2, false, 48000.0, 256));
    }

    // The caller owns the window. createEditorIfNeeded returns the editor that is already open, if
    // there is one, so a test must destroy its first window before calling this again. The result
    // is null if the editor is of another type.
    std::unique_ptr<EchorAudioProcessorEditor> openEditor()
    {
        return std::unique_ptr<EchorAudioProcessorEditor> (
            dynamic_cast<EchorAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    }

    static juce::Image snapshot (juce::Component& editor)
    {
        // The scale of 1 keeps one image pixel per window coordinate, so the probes can use layout
        // coordinates directly.
        return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    }

    /** One block with the host's play head at a tempo. */
    void hostAt (double bpm)    { hostReports (TestPlayHead::at (bpm)); }

    /** One block with the host's play head reporting this (nothing: no position at all). */
    void hostReports (juce::Optional<juce::AudioPlayHead::PositionInfo> position)
    {
        TestPlayHead playHead;
        playHead.position = position;
        // The processor keeps only a pointer to this local play head, so it is cleared again
        // before the function returns. Between calls the processor therefore has no play head at
        // all.
        processor.setPlayHead (&playHead);
        auto buffer = makeSine<float> (2, 256, 0.1, 440.0);
        HostDriver::process (processor, buffer);
        processor.setPlayHead (nullptr);
    }

    /** The window, its tempo display ticking only when the test says so. */
    std::unique_ptr<EchorAudioProcessorEditor> openEditorTickedByHand()
    {
        auto editor = openEditor();
        // A running timer could fire while settle() delivers messages and rescale the delays
        // between two checks.
        editor->bpmDisplay->stopTimer();
        return editor;
    }

    /** One tick of the tempo display, and the parameter changes it sends. */
    static void tick (EchorAudioProcessorEditor& editor)
    {
        // Calls the timer's callback directly, then delivers the messages it left behind, so that
        // the parameters are up to date when this returns.
        editor.bpmDisplay->timerCallback();
        settle();
    }

    ::testing::AssertionResult delaysAre (float left, float right) const
    {
        // Reads the processor's parameters and not the sliders, so a change that got no further
        // than the window would fail. The tolerance of 0.001 ms is far finer than the steps
        // tested, so expected values have to be given as the parameter holds them after rounding.
        const auto l = HostDriver::getParameter (processor, P::delayTimeLeftId);
        const auto r = HostDriver::getParameter (processor, P::delayTimeRightId);

        if (std::abs (l - left) < 1.0e-3f && std::abs (r - right) < 1.0e-3f)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "delays " << l << " and " << r << " ms, expected " << left << " and " << right;
    }

    static void settle()    { deliverPendingMessages(); }

    /** The captions drawn in the track name's colour, as the window draws them. */
    static std::vector<DrawnText> captions (const juce::String& input, const juce::String& output, juce::Colour colour)
    {
        // The x positions are the centres of the faders underneath: 17 + 56 / 2 = 45 for the input
        // and 347 + 56 / 2 = 375 for the output.
        return { { input, juce::Font (18.0f, juce::Font::bold), colour, 45, 58 },
                 { output, juce::Font (18.0f, juce::Font::bold), colour, 375, 58 },
                 { "In", juce::Font (15.0f), colour, 45, 72 },
                 { "Out", juce::Font (15.0f), colour, 375, 72 } };
    }

    // Declared in the fixture so that it outlives the editors in the test bodies.
    EchorAudioProcessor processor;
};

//==============================================================================
TEST_F (EchorEditor, IsTheFixedSizeWindowMadeByCreateEditor)
{
    auto editor = openEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 420);
    EXPECT_EQ (editor->getHeight(), 455);
    EXPECT_FALSE (editor->isResizable());
    EXPECT_TRUE (editor->isOpaque());
    // The title strip takes the top 30 rows and the content the other 425, which together make the
    // height of 455.
    EXPECT_EQ (editor->titleArea, juce::Rectangle<int> (0, 0, 420, 30));
    EXPECT_EQ (editor->contentArea, juce::Rectangle<int> (0, 30, 420, 425));
}

TEST_F (EchorEditor, PlacesEveryChildByTheLayoutTable)
{
    auto editor = openEditor();
    auto& e = *editor;

    // The bounds are relative to the window, which holds only for direct children; that is why the
    // loop checks the parent too.
    struct Row { const char* what; juce::Component* child; juce::Rectangle<int> bounds; };
    const Row rows[] = {
        { "tempo display",          e.bpmDisplay.get(),         { 105, 48, 209, 24 } },
        { "input fader",            &e.inputFader,              { 17, 77, 56, 335 } },
        { "left low-pass knob",     &e.leftLowPassKnob,         { 83, 190, 60, 60 } },
        { "left feedback knob",     &e.leftFeedbackKnob,        { 139, 190, 60, 60 } },
        { "left wet/dry knob",      &e.leftWetDryKnob,          { 110, 100, 60, 60 } },
        { "right low-pass knob",    &e.rightLowPassKnob,        { 218, 190, 60, 60 } },
        { "right feedback knob",    &e.rightFeedbackKnob,       { 274, 190, 60, 60 } },
        { "right wet/dry knob",     &e.rightWetDryKnob,         { 245, 100, 60, 60 } },
        { "bypass button",          &e.bypassButton,            { 5, 5, 66, 20 } },
        { "help button",            e.helpButton.get(),         { 377, 5, 18, 20 } },
        { "information button",     e.informationButton.get(),  { 400, 5, 18, 20 } },
        { "left delay time",        &e.leftDelayControls,       { 90, 260, 145, 145 } },
        { "right delay time",       &e.rightDelayControls,      { 225, 260, 145, 145 } },
        { "output fader",           &e.outputFader,             { 347, 77, 56, 335 } },
    };

    for (const auto& row : rows)
    {
        // Some children are held by pointer, so a missing one must end the test before it is
        // dereferenced.
        ASSERT_NE (row.child, nullptr) << row.what;
        EXPECT_EQ (row.child->getBounds(), row.bounds) << row.what;
        EXPECT_TRUE (row.child->isVisible()) << row.what;
        EXPECT_EQ (row.child->getParentComponent(), &e) << row.what;
    }

    // Each knob's title sits above it in the window.
    EXPECT_EQ (e.leftWetDryKnob.titleLabel.getParentComponent(), &e);
    // The knob's top is at 100, so its title ends exactly where the knob begins. The next line
    // compares the left edges in the same way.
    EXPECT_EQ (e.leftWetDryKnob.titleLabel.getBottom(), 100);
    EXPECT_EQ (e.rightFeedbackKnob.titleLabel.getX(), 274);
}

TEST_F (EchorEditor, ControlsCarryTheirNamesTooltipsAndLooks)
{
    auto editor = openEditor();
    auto& e = *editor;

    const juce::String wetDryTip ("Adjusts the mix of wet signal and dry signal.\nCenter is equal mix.\n"
                                  "Full clockwise is dry only.\nFull counter-clockwise is wet only.");
    const juce::String lowPassTip ("Sets the lowpass filter for the delay from 1.0 to 20.0 kHz.\nDefault is 20.0kHz.");
    const juce::String feedbackTip ("Controls the amount of delay output sent to the delay input.");

    for (auto* knob : { &e.leftWetDryKnob, &e.rightWetDryKnob })
    {
        EXPECT_EQ (knob->titleLabel.getText(), "Wet|Dry");
        EXPECT_EQ (knob->getTooltip(), wetDryTip);
        // Comparing addresses shows that the editor's own look object is in use, not merely one of
        // the same class.
        EXPECT_EQ (&knob->getLookAndFeel(), &e.delayLookAndFeel);
    }

    for (auto* knob : { &e.leftLowPassKnob, &e.rightLowPassKnob })
    {
        EXPECT_EQ (knob->titleLabel.getText(), "LoPass kHz");
        EXPECT_EQ (knob->getTooltip(), lowPassTip);
    }

    for (auto* knob : { &e.leftFeedbackKnob, &e.rightFeedbackKnob })
    {
        EXPECT_EQ (knob->titleLabel.getText(), "Feedback");
        EXPECT_EQ (knob->getTooltip(), feedbackTip);
    }

    for (auto* controls : { &e.leftDelayControls, &e.rightDelayControls })
    {
        EXPECT_EQ (&controls->getLookAndFeel(), &e.delayLookAndFeel);
        // A component without a look of its own takes that of its nearest ancestor that has one,
        // so this holds whether the button was given the look or inherits it.
        EXPECT_EQ (&controls->quarterNoteButton->getLookAndFeel(), &e.delayLookAndFeel) << "the buttons inside draw with it";
    }

    // Everything else draws with the suite's shared look.
    const auto& shared = (*e.sharedLookAndFeel)->lookAndFeel;

    // The wet/dry knobs and delay controls are left out because they use the delay look. One
    // low-pass and one feedback knob stand for their pairs.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &e.leftLowPassKnob, &e.rightFeedbackKnob,
                                                                        &e.inputFader, &e.outputFader, &e.bypassButton })
        EXPECT_EQ (&c->getLookAndFeel(), &shared);

    EXPECT_EQ (e.inputFader.getTooltip(), "Adjust input gain in the range of -12db to +12db");
    EXPECT_EQ (e.outputFader.getTooltip(), "Adjust output gain in the range of -12db to +12db");
    EXPECT_EQ (e.bypassButton.getButtonText(), "Active");
    EXPECT_EQ (e.informationButton->getButtonText(), "I");
    EXPECT_TRUE (e.informationButton->getInformationText().contains ("V1.2.2"));
    EXPECT_TRUE (e.helpButton->getAddress().endsWith ("/HelpManuals/Help-Echor.cshtml"));
}

TEST_F (EchorEditor, EveryControlIsAttachedToItsParameter)
{
    auto editor = openEditor();
    auto& e = *editor;

    // Each value lies inside its parameter's range and above the slider's minimum, so both moves
    // in the loop are real changes. A control attached to the wrong parameter would miss its own
    // row's value.
    const struct { juce::Slider* slider; const char* id; float value; } rows[] = {
        { &e.inputFader,         P::inputGainId,      2.0f },
        { &e.outputFader,        P::outputGainId,     0.5f },
        { &e.leftWetDryKnob,     P::wetDryLeftId,     0.3f },
        { &e.rightWetDryKnob,    P::wetDryRightId,    0.9f },
        { &e.leftLowPassKnob,    P::lowPassLeftId,    4.5f },
        { &e.rightLowPassKnob,   P::lowPassRightId,   7.0f },
        { &e.leftFeedbackKnob,   P::feedbackLeftId,   0.25f },
        { &e.rightFeedbackKnob,  P::feedbackRightId,  0.75f },
        { &e.leftDelayControls,  P::delayTimeLeftId,  250.0f },
        { &e.rightDelayControls, P::delayTimeRightId, 1200.0f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);

        // The host moves the parameter: the control follows.
        HostDriver::setParameter (processor, row.id, row.value);
        // The slider must match the parameter closely, while the comparison with the requested
        // value is looser because that value has passed through the parameter's conversion and
        // rounding.
        EXPECT_NEAR (row.slider->getValue(), HostDriver::getParameter (processor, row.id), 1.0e-6);
        EXPECT_NEAR (row.slider->getValue(), row.value, 2.0e-3);

        // The control moves the parameter.
        row.slider->setValue (row.slider->getMinimum(), juce::sendNotificationSync);
        // sendNotificationSync runs the slider's listeners inside setValue, so the parameter can
        // be read at once without settle().
        EXPECT_EQ (HostDriver::getParameter (processor, row.id), (float) row.slider->getMinimum());
    }

    // The knobs' value boxes show the parameters' own texts.
    HostDriver::setParameter (processor, P::lowPassLeftId, 12.5f);
    HostDriver::setParameter (processor, P::feedbackRightId, 0.33f);
    HostDriver::setParameter (processor, P::wetDryLeftId, 0.25f);
    // The texts come from the conversion the parameter gives its slider, so a raw number here
    // would mean that the attachment had not supplied it.
    EXPECT_EQ (e.leftLowPassKnob.getTextFromValue (e.leftLowPassKnob.getValue()), "12.5kHz");
    EXPECT_EQ (e.rightFeedbackKnob.getTextFromValue (e.rightFeedbackKnob.getValue()), "33%");
    // The wet/dry text counts from the centre, (0.25 - 0.5) * 200 = -50. The next line goes the
    // other way: 50 / 200 + 0.5 = 0.75.
    EXPECT_EQ (e.leftWetDryKnob.getTextFromValue (e.leftWetDryKnob.getValue()), "-50");
    EXPECT_NEAR (e.leftWetDryKnob.getValueFromText ("50"), 0.75, 1.0e-6);

    // The bypass button and its parameter.
    HostDriver::setParameter (processor, P::bypassId, 1.0f);
    EXPECT_TRUE (e.bypassButton.getToggleState());
    EXPECT_EQ (e.bypassButton.getButtonText(), "Bypassed");
    // triggerClick only posts the click, so the parameter and the caption change once settle() has
    // delivered it.
    e.bypassButton.triggerClick();
    settle();
    EXPECT_EQ (HostDriver::getParameter (processor, P::bypassId), 0.0f);
    EXPECT_EQ (e.bypassButton.getButtonText(), "Active");
}

TEST_F (EchorEditor, PanelsAreTheBackgroundMadeDarker)
{
    // Checks the computed colours first, so a wrong shade can be told apart from a panel painted
    // in the wrong place.
    EXPECT_EQ (EchorAudioProcessorEditor::panelColour(), panel);
    EXPECT_EQ (EchorAudioProcessorEditor::columnPanelColour(), columnPanel);

    auto editor = openEditor();
    const auto image = snapshot (*editor);

    // The points lie outside the bounds of every child in the layout table, so they show the
    // window's own painting. Pairs such as x 4 and x 12 fall on either side of a panel's edge.
    const struct { const char* what; int x, y; juce::Colour colour; } probes[] = {
        { "title strip left of the name",     100, 15,  juce::Colours::black },
        { "title strip right of the name",    300, 27,  juce::Colours::black },
        { "background, left margin",          4,   200, background },
        { "background under the title",       200, 35,  background },
        { "background, right margin",         415, 300, background },
        { "panel, left of the input fader",   12,  200, panel },
        { "panel between the columns",        210, 150, panel },
        { "panel under the delay captions",   210, 420, panel },
        { "left column panel",                82,  150, columnPanel },
        { "right column panel",               217, 150, columnPanel },
        { "left column panel, lower",         150, 408, columnPanel },
        { "bottom strip with no track",       5,   445, background },
        { "bottom strip, right",              415, 452, background },
    };

    for (const auto& p : probes)
        EXPECT_TRUE (pixelIs (image, p.x, p.y, p.colour)) << p.what;
    // Close to the corner but still within the curve, so a larger corner radius would let the
    // background show here.
    EXPECT_TRUE (pixelIs (image, 15, 45, panel)) << "inside the panel's rounded corner";
}

TEST_F (EchorEditor, TitleAndCaptionsAreDrawnWhereTheyBelong)
{
    auto editor = openEditor();
    const auto image = snapshot (*editor);

    // The name is centred on 210, half the window's width of 420. The last argument is the ground
    // that the text is blended with.
    EXPECT_TRUE (textsAreDrawn (image, { { "Echor", titleFace(), juce::Colour (0xffeeeeee), 210, 22 },
                                         { "TM", juce::Font (10.0f), juce::Colour (0xffc0c0c0), 239, 15 } },
                                juce::Colours::black));

    const auto white = juce::Colours::white;
    // With no track reported the captions are white. Both say "Stereo" because SetUp prepares two
    // channels.
    EXPECT_TRUE (textsAreDrawn (image, captions ("Stereo", "Stereo", white), panel));
    EXPECT_TRUE (textsAreDrawn (image, { { "Left", juce::Font (12.0f), white, 143, 421 },
                                         { "Right", juce::Font (12.0f), white, 277, 421 } }, panel));
}

TEST_F (EchorEditor, TrackStripAndCaptionsFollowTheHostTrack)
{
    auto editor = openEditor();

    juce::AudioProcessor::TrackProperties track;
    track.name = "Dub Echo";
    track.colour = juce::Colour (0xffffff00);
    // The window is already open, so this checks that the change is passed on to it. The name is
    // read on the next line without settle(), so it has to arrive within this call.
    processor.updateTrackProperties (track);

    EXPECT_EQ (editor->trackName, "Dub Echo");
    const auto image = snapshot (*editor);
    const auto black = juce::Colours::black;

    // The same two points show the plain background when there is no track.
    EXPECT_TRUE (pixelIs (image, 5, 445, track.colour));
    EXPECT_TRUE (pixelIs (image, 415, 452, track.colour));
    EXPECT_TRUE (textsAreDrawn (image, { { "Dub Echo", juce::Font (20.0f, juce::Font::bold), black, 210, 451 } }, track.colour));

    // On a light track every caption turns black with the name.
    EXPECT_TRUE (textsAreDrawn (image, captions ("Stereo", "Stereo", black), panel));
    EXPECT_TRUE (textsAreDrawn (image, { { "Left", juce::Font (12.0f), black, 143, 421 },
                                         { "Right", juce::Font (12.0f), black, 277, 421 } }, panel));

    // A window opened later shows the same track.
    editor.reset();
    // The new window gets no track update of its own, so the name and the colour have to come from
    // what the processor remembered.
    auto later = openEditor();
    EXPECT_TRUE (textsAreDrawn (snapshot (*later), { { "Dub Echo", juce::Font (20.0f, juce::Font::bold), black, 210, 451 } },
                                track.colour));
}

TEST_F (EchorEditor, MonoInputIsNamedOverTheInputFader)
{
    // Prepares the processor again with one input and two outputs before the window opens, so the
    // captions are built from the new layout.
    ASSERT_TRUE (HostDriver::prepare (processor, 1, false, 48000.0, 256, 2));

    auto editor = openEditor();
    // The argument picks the side: true for the input, false for the output.
    EXPECT_EQ (editor->layoutName (true), "Mono");
    EXPECT_EQ (editor->layoutName (false), "Stereo");
    EXPECT_TRUE (textsAreDrawn (snapshot (*editor), captions ("Mono", "Stereo", juce::Colours::white), panel));
}

TEST_F (EchorEditor, WetDryKnobsAndDelayTracksDrawWithTheDelayLook)
{
    auto editor = openEditor();
    const auto image = snapshot (*editor);

    // The left wet/dry knob at its centre (0.5): both half arcs at alpha 128,
    // where the feedback knob at 0.5 shows the suite's value arc up to its pointer.
    const auto halfArc = over (goldenrod.withAlpha ((juce::uint8) 128), well);
    constexpr float pi = juce::MathConstants<float>::pi;

    for (auto angle : { 1.5f * pi, 2.5f * pi })
    {
        // The knob's bounds are 110, 100, 60 x 60, and the dial fills the top 40 rows above the
        // value box, which puts its centre at 140, 120. The angles 1.5 pi and 2.5 pi point left
        // and right, one into each half arc.
        const auto p = pixelAtAngle (140.0f, 120.0f, 18.0f, angle);
        EXPECT_TRUE (pixelIs (image, p.x, p.y, halfArc, 1)) << "wet/dry knob at " << angle;
    }

    // The feedback knob starts at 139, 190, so its dial is centred on 169, 210. At 0.5 its pointer
    // stands straight up at 2 pi, which leaves 1.5 pi on the filled side and 2.5 pi on the empty
    // one.
    const auto before = pixelAtAngle (169.0f, 210.0f, 18.0f, 1.5f * pi);
    const auto after = pixelAtAngle (169.0f, 210.0f, 18.0f, 2.5f * pi);
    EXPECT_TRUE (pixelIs (image, before.x, before.y, goldenrod, 1)) << "feedback knob's value arc";
    EXPECT_TRUE (pixelIs (image, after.x, after.y, well, 1)) << "feedback knob past its pointer";

    // The delay track's well stops 40 pixels short, under the note buttons' column.
    EXPECT_TRUE (pixelIs (image, 90 + 50, 260 + 70, well)) << "inside the narrow well";
    EXPECT_TRUE (pixelIs (image, 90 + 110, 260 + 70, columnPanel)) << "past the narrow well";
}

TEST_F (EchorEditor, OpeningTheWindowLeavesTheDelayTimesAsTheProjectHasThem)
{
    // A project with 300 ms and 450 ms, opened while the host plays at 100 bpm.
    HostDriver::setParameter (processor, P::delayTimeLeftId, 300.0f);
    HostDriver::setParameter (processor, P::delayTimeRightId, 450.0f);
    // The tempo is reported before the window opens, so the very first tick already finds it. It
    // must be taken as the starting point and not as a change.
    hostAt (100.0);

    auto editor = openEditorTickedByHand();
    tick (*editor);
    // A second tick at the same tempo must not rescale either.
    tick (*editor);

    EXPECT_TRUE (delaysAre (300.0f, 450.0f));
    EXPECT_EQ (editor->bpmDisplay->bpmLabel->getText(), "100.0");

    // A tempo change while it is open keeps both delays' lengths in beats.
    hostAt (120.0);
    tick (*editor);
    // A beat shrinks from 600 to 500 ms, so both delays are multiplied by 100 / 120: 300 becomes
    // 250 and 450 becomes 375.
    EXPECT_TRUE (delaysAre (250.0f, 375.0f));
}

TEST_F (EchorEditor, NoteButtonsUseTheHostsTempoOnceLearnt)
{
    auto editor = openEditorTickedByHand();
    // This tick comes before any tempo is known, so the button has to use what a later tick
    // learns.
    tick (*editor);
    hostAt (100.0);
    tick (*editor);

    editor->leftDelayControls.quarterNoteButton->triggerClick();
    settle();
    // A quarter note lasts 60000 / 100 = 600 ms. The right delay is untouched and keeps the 500 ms
    // the processor starts with.
    EXPECT_TRUE (delaysAre (600.0f, 500.0f)) << "a quarter note at 100 bpm";
}

//==============================================================================
namespace
{
    using Position = juce::AudioPlayHead::PositionInfo;

    /** Stopped at the start of a 3/4 project, its tempo not reported. */
    Position stoppedWithoutTempo()
    {
        // This is a valid position that lacks only the tempo, unlike an empty Optional, where the
        // host gives no position at all. The display has to treat neither as a tempo.
        Position position;
        position.setTimeSignature (juce::AudioPlayHead::TimeSignature { 3, 4 });
        position.setPpqPosition (0.0);
        position.setIsPlaying (false);
        return position;
    }

    /** What the host reports before the window opens, and then before each
        tick after the first until it plays at 100 bpm.
    */
    struct TempoOrder
    {
        // Becomes the last part of the test's name, so it must be unique and made of letters,
        // digits or underscores.
        const char* name;
        std::vector<juce::Optional<Position>> before, after;
    };

    // GoogleTest finds this by argument-dependent lookup and prints the name; without it a failure
    // would show the raw bytes of the struct.
    void PrintTo (const TempoOrder& order, std::ostream* os)    { *os << order.name; }

    // An outer {} is an empty list, so no block is processed. An inner {} is one block for which
    // the host reports no position.
    const TempoOrder tempoOrders[] = {
        { "OpenedBeforeTheFirstBlock",          {},                         {} },
        { "NoPositionBeforeAndAfterOpening",    { {} },                     { {}, {} } },
        { "StoppedWithoutTempoBeforeAndAfter",  { stoppedWithoutTempo() },  { stoppedWithoutTempo(), stoppedWithoutTempo() } },
        { "StoppedWithoutTempoAfterOpening",    {},                         { stoppedWithoutTempo() } },
    };
}

// Adds GetParam() to the editor fixture, so each tempo order runs with a processor of its own.
class EchorEditorTempoOrder : public EchorEditor,
                              public ::testing::WithParamInterface<TempoOrder>
{
};

// Walks each order through the same later steps: no tempo, the first tempo, a change, the change
// undone, and a gap. The delays may move only at the change and on the way back.
TEST_P (EchorEditorTempoOrder, TheHostsFirstTempoIsWhereTheDelaysStartAndOnlyAChangeRescales)
{
    // A project saved with 300 ms and 500 ms at 100 bpm.
    HostDriver::setParameter (processor, P::delayTimeLeftId, 300.0f);

    // These blocks run while no window exists, so whatever the window learns from them has to come
    // through the processor.
    for (const auto& position : GetParam().before)
        hostReports (position);

    auto editor = openEditorTickedByHand();
    tick (*editor);
    EXPECT_TRUE (delaysAre (300.0f, 500.0f)) << "the first tick";

    for (const auto& position : GetParam().after)
    {
        // Each report is followed by its own tick, so the display sees every one of them and not
        // just the last.
        hostReports (position);
        tick (*editor);
        EXPECT_TRUE (delaysAre (300.0f, 500.0f)) << "while the host reports no tempo";
    }

    // Without this check, a display that had quietly taken a default for the host's tempo would be
    // noticed only when the first real tempo rescaled the delays.
    EXPECT_FALSE (editor->bpmDisplay->hasLearntHostTempo());

    // Playing at 100 bpm: where the delays start, not a change.
    hostAt (100.0);
    tick (*editor);
    // The second tick shows that the first tempo was stored, and that seeing it again changes
    // nothing.
    tick (*editor);
    EXPECT_TRUE (delaysAre (300.0f, 500.0f)) << "the first tempo";
    EXPECT_EQ (editor->bpmDisplay->bpmLabel->getText(), "100.0");

    // A real change from 100 to 120 bpm keeps the lengths in beats, and back.
    hostAt (120.0);
    tick (*editor);
    // 300 * 100 / 120 is exactly 250, but 500 * 100 / 120 is 416.67, which the parameter has to
    // hold as 416.7 to pass the tolerance of 0.001 ms.
    EXPECT_TRUE (delaysAre (250.0f, 416.7f)) << "100 to 120 bpm";

    hostAt (100.0);
    tick (*editor);
    // 416.7 * 120 / 100 is 500.04, so the way back has to land on 500.0 without carrying the
    // rounding error along.
    EXPECT_TRUE (delaysAre (300.0f, 500.0f)) << "back at 100 bpm";

    // A position without a tempo between two equal tempos is no change either.
    hostReports (stoppedWithoutTempo());
    // The last known tempo of 100 must survive this gap. If the tick replaced it with some
    // default, the return to 100 would count as a change and move the delays.
    tick (*editor);
    hostAt (100.0);
    tick (*editor);
    EXPECT_TRUE (delaysAre (300.0f, 500.0f)) << "100 bpm again after a position without one";
}

struct TempoOrderName
{
    // Without this functor the cases would be numbered; with it a failing order can be recognised
    // and filtered by name.
    std::string operator() (const ::testing::TestParamInfo<TempoOrder>& order) const    { return order.param.name; }
};

INSTANTIATE_TEST_SUITE_P (Echor, EchorEditorTempoOrder, ::testing::ValuesIn (tempoOrders), TempoOrderName());

} // namespace velmora::test
