/*
 * Opens the windows of two products, Thumpa and Zingo, and compares them with one row of literals
 * each. The fixture makes a processor from the row before each parameterised test, the test opens
 * the window from that processor, and then it reads components, renders the window to an image or
 * feeds audio through the processor. Every window has to be gone before its processor is, and
 * before another is opened on the same processor. The meter is moved by calling its timer callback
 * directly, so that displayed values depend on the test's own steps and not on the clock.
 */
#include "ThumpaAudioProcessorEditor.h"
#include "ZingoAudioProcessorEditor.h"

#include "support/HostDriver.h"
#include "support/PixelChecks.h"
#include "support/RepaintProbe.h"
#include "support/DynamicsTimer.h"

#include <gtest/gtest.h>

#include <functional>

namespace velmora::test
{

namespace
{
    /** Where a child of the window stands. */
    struct ChildRow
    {
        // Goes into the failure message, as the rows are checked in a loop and the failing line
        // alone would not tell them apart.
        const char* what;
        // Not owned: it points into an open editor, so a row must not outlive the window it was
        // made from.
        juce::Component* child;
        // Relative to the child's parent, as x, y, width and height. They are window coordinates
        // only because the layout test also checks that the parent is the editor itself.
        juce::Rectangle<int> bounds;
    };

    /** What the booster's and the expander's windows each show: the colours
        they derive, the texts they draw and where, and their children's places.
    */
    struct BoostEditorCase
    {
        // Serves twice: as the title looked for in the rendered window, and, with any "!" removed,
        // as the name of the test instance.
        const char* product;
        // A factory and not a processor, so that every test starts from a fresh one with its
        // parameters at their defaults.
        std::function<std::unique_ptr<DynamicsFrame>()> makeProcessor;
        // Kept as a function pointer and called inside the tests, so building the table does not
        // need the product's look to exist yet.
        const DynamicsEditorLook& (*look)();

        // Written as ARGB with the alpha byte first. They are the expected results of the
        // derivation and must not be computed from the look, or the colour test would compare the
        // code with itself.
        juce::uint32 background, panel, innerPanel, strips, bevelTopLeft, bevelBottomRight, text;
        int trademarkX;
        const char* caption;
        // The y of each label is a text baseline in window coordinates. The same list is checked
        // on both sides of the meter.
        std::vector<DynamicsEditorLook::ScaleLabel> scale;
        const char* helpPath;
        // Used while the host has given the track a name but no colour, when the name stands on
        // the plain background: black on Thumpa's light one, white on Zingo's dark one.
        juce::uint32 trackNameWithoutTrackColour;

        /** The product's own children: its knobs and the boost meter. */
        std::function<std::vector<ChildRow> (DynamicsEditor&)> ownChildren;

        /** The colour thresholds the product's boost meter takes. */
        const transientBoostRules::BarThresholds& (*thresholds)();

        /** A steady input level, as a multiple of the threshold, that the
            product's law lifts above unity.
        */
        double boostedLevel;
    };

    // The two products keep their meters in their own editor classes, so the shared tests reach
    // them through this cast. The pointer belongs to the editor and ends with it.
    TransientBoostMeter* boostMeterOf (DynamicsEditor& editor)
    {
        if (auto* thumpa = dynamic_cast<ThumpaAudioProcessorEditor*> (&editor))
            return thumpa->boostMeter.get();

        if (auto* zingo = dynamic_cast<ZingoAudioProcessorEditor*> (&editor))
            return zingo->boostMeter.get();

        // Neither product's window: the tests check for null before they use the meter.
        return nullptr;
    }

    // The values follow the order of the fields in BoostEditorCase, so a new field needs a value
    // at the same place in both rows. The last number shows how the two laws differ: Thumpa is
    // driven at half its threshold, Zingo at twice its threshold.
    const BoostEditorCase boostEditors[] {
        { "Thumpa", [] { return std::make_unique<ThumpaAudioProcessor>(); }, &ThumpaAudioProcessorEditor::thumpaLook,
          0xffbcc6cc, 0xff868d91, 0xff5f6467, 0xff5f6467, 0xff434648, 0xff959b9f, 0xff090a0au,
          230, "Boost", { { "+6", 67 }, { "+3", 140 }, { "0db", 214 } },
          "/HelpManuals/Help-Thumpa.cshtml", 0xff000000,
          [] (DynamicsEditor& editor)
          {
              // A reference cast throws std::bad_cast for a window of the wrong type, where a
              // pointer cast would hand on a null.
              auto& e = dynamic_cast<ThumpaAudioProcessorEditor&> (editor);
              // The two knobs, each 60 wide, meet at the centre line of the 360 wide window: 120
              // to 180 and 180 to 240.
              return std::vector<ChildRow> {
                  { "boost meter",    e.boostMeter.get(), { 152, 52, 56, 170 } },
                  { "threshold knob", &e.thresholdKnob,   { 120, 275, 60, 60 } },
                  { "low-pass knob",  &e.lowPassKnob,     { 180, 275, 60, 60 } } };
          },
          &transientBoostRules::boostThresholds, 0.5 },

        { "Zingo!", [] { return std::make_unique<ZingoAudioProcessor>(); }, &ZingoAudioProcessorEditor::zingoLook,
          0xff283848, 0xff1e2b37, 0xff19232d, 0xff151e27, 0xff10171e, 0xff434e58, 0xffd4d7dau,
          222, "Transient", { { "+6", 68 }, { "+3", 140 }, { "0db", 213 } },
          "/HelpManuals/Help-Zingo.cshtml", 0xffffffff,
          [] (DynamicsEditor& editor)
          {
              auto& e = dynamic_cast<ZingoAudioProcessorEditor&> (editor);
              // A single knob is centred instead: 150 + 60 / 2 = 180, the same centre as the
              // meter's 152 + 56 / 2.
              return std::vector<ChildRow> {
                  { "boost meter",    e.boostMeter.get(), { 152, 52, 56, 170 } },
                  { "threshold knob", &e.thresholdKnob,   { 150, 275, 60, 60 } } };
          },
          &transientBoostRules::expansionThresholds, 2.0 },
    };

    // Set down here apart from the editor's own fonts, so that a change of size or style in the
    // window shows up as a difference in the rendered text.
    const juce::Font titleFont { 25.0f, juce::Font::bold | juce::Font::italic };
    const juce::Font trademarkFont { 10.0f };
    const juce::Font captionFont { 11.0f, juce::Font::bold };
    const juce::Font layoutFont { 18.0f, juce::Font::bold };
    const juce::Font inOutFont { 15.0f };
    const juce::Font trackFont { 20.0f, juce::Font::bold };

    class BoostEditor : public ::testing::TestWithParam<BoostEditorCase>
    {
    protected:
        // A fatal failure in here makes GoogleTest skip the test body, so the tests can take a
        // prepared processor for granted.
        void SetUp() override
        {
            processor = GetParam().makeProcessor();
            ASSERT_TRUE (prepareWithTimerByHand (*processor));
        }

        // JUCE's createEditorIfNeeded hands back the window that is already open, if there is one.
        // Two calls without a reset in between would therefore give two owners of one editor. The
        // result is null when the window is not a DynamicsEditor.
        std::unique_ptr<DynamicsEditor> openEditor()
        {
            return std::unique_ptr<DynamicsEditor> (dynamic_cast<DynamicsEditor*> (processor->createEditorIfNeeded()));
        }

        juce::Colour colour (juce::uint32 argb) const    { return juce::Colour (argb); }

        // Feeds a constant level to both channels, given relative to the threshold so that one row
        // value works whatever the product's default is. With a threshold of 0.1, a factor of 2.0
        // gives samples of 0.2.
        void processBlocks (double levelOverThreshold, int blocks)
        {
            // The raw value is the parameter's plain value, not the 0 to 1 position a host sees,
            // so it can be multiplied directly.
            const auto level = levelOverThreshold * processor->valueTreeState.getRawParameterValue ("threshold")->load();

            for (int b = 0; b < blocks; ++b)
            {
                // Made anew for each block, because processing works in place and would otherwise
                // feed the last output back in. A new AudioBuffer is not cleared, hence the fill
                // over the full 512 samples of both channels.
                juce::AudioBuffer<float> buffer (2, 512);

                for (int ch = 0; ch < 2; ++ch)
                    juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), (float) level, 512);

                HostDriver::process (*processor, buffer);
            }
        }

        // As a fixture member it outlives the editors, which are locals of the test bodies. An
        // editor reports to its processor when it is destroyed, so this order must stay.
        std::unique_ptr<DynamicsFrame> processor;
    };
}

//==============================================================================
TEST_P (BoostEditor, IsTheFixedSizeWindowMadeByCreateEditor)
{
    auto editor = openEditor();
    // Fatal, since the lines below dereference the window.
    ASSERT_NE (editor, nullptr) << "createEditor gives the product's own window";
    EXPECT_NE (boostMeterOf (*editor), nullptr);
    EXPECT_EQ (editor->getWidth(), 360);
    EXPECT_EQ (editor->getHeight(), 420);
    EXPECT_FALSE (editor->isResizable());
    EXPECT_TRUE (editor->isOpaque());
}

TEST_P (BoostEditor, PlacesEveryChildByTheLayoutTable)
{
    auto editor = openEditor();
    auto& e = *editor;

    // The outer columns mirror each other: the output side starts at 360 - 22 - 56 = 282. The
    // automation buttons are centred, 102 + 156 / 2 = 180, and so is the mode button, 147 + 66 / 2
    // = 180.
    std::vector<ChildRow> rows {
        { "input fader",        &e.inputFader,             { 22, 182, 56, 200 } },
        { "input meter",        e.inputMeter.get(),        { 22, 50, 56, 130 } },
        { "output fader",       &e.outputFader,            { 282, 182, 56, 200 } },
        { "output meter",       e.outputMeter.get(),       { 282, 50, 56, 130 } },
        { "automation buttons", e.automationButtons.get(), { 102, 347, 156, 44 } },
        { "bypass button",      &e.bypassButton,           { 5, 5, 66, 20 } },
        { "mode button",        &e.modeButton,             { 147, 229, 66, 20 } },
        { "help button",        e.helpButton.get(),        { 317, 5, 18, 20 } },
        { "information button", e.informationButton.get(), { 337, 5, 18, 20 } },
    };

    for (const auto& own : GetParam().ownChildren (e))
        rows.push_back (own);

    for (const auto& row : rows)
    {
        // Stops the test at a missing child before the next lines call into it.
        ASSERT_NE (row.child, nullptr) << row.what;
        EXPECT_EQ (row.child->getBounds(), row.bounds) << row.what;
        // This is the child's own visibility flag, so the window does not have to be on a screen.
        EXPECT_TRUE (row.child->isVisible()) << row.what;
        EXPECT_EQ (row.child->getParentComponent(), &e) << row.what;
    }

    // Nothing else is on the window but the knobs' titles and the tooltip window.
    int others = 0;

    // Counts the children that are neither in the rows nor a label or tooltip window. A control
    // added to the window without a row here makes the count non-zero.
    for (auto* child : e.getChildren())
        if (std::none_of (rows.begin(), rows.end(), [child] (const ChildRow& r) { return r.child == child; })
            && dynamic_cast<juce::Label*> (child) == nullptr && dynamic_cast<juce::TooltipWindow*> (child) == nullptr)
            ++others;

    EXPECT_EQ (others, 0);
    // The two areas meet without a gap and fill the window: 30 + 390 = 420.
    EXPECT_EQ (e.titleArea, juce::Rectangle<int> (0, 0, 360, 30));
    EXPECT_EQ (e.contentArea, juce::Rectangle<int> (0, 30, 360, 390));
}

TEST_P (BoostEditor, ControlsCarryTheirTextsAndParameters)
{
    auto editor = openEditor();
    const auto& c = GetParam();

    EXPECT_EQ (editor->inputFader.getTooltip(), "Adjust input gain in the range of -12db to +12db");
    EXPECT_EQ (editor->outputFader.getTooltip(), "Adjust output gain in the range of -12db to +12db");
    EXPECT_EQ (editor->modeButton.getTooltip(), "Selects RMS average or Peak average processing.");
    // Only the end of the address is compared, so the test does not depend on the host part in
    // front of it.
    EXPECT_TRUE (editor->helpButton->getAddress().endsWith (c.helpPath)) << editor->helpButton->getAddress();

    // Attached: each control shows its parameter's value and moves it.
    HostDriver::setParameter (*processor, "outputgain", 2.0f);
    // The tolerance allows for the rounding on the way through the parameter's normalised float
    // value.
    EXPECT_NEAR (editor->outputFader.getValue(), 2.0, 1.0e-3);
    // The synchronous notification runs the slider's listeners before setValue returns, so the
    // parameter can be read on the next line without running the message loop.
    editor->inputFader.setValue (0.5, juce::sendNotificationSync);
    EXPECT_NEAR (HostDriver::getParameter (*processor, "inputgain"), 0.5f, 1.0e-3f);
}

// Stands outside the parameterised suite because the two products have different knobs. Each block
// makes its own processor, and the editor is declared after it so that it is destroyed first.
TEST (BoostEditorKnobs, CarryTheirNamesTooltipsAndParameters)
{
    {
        ThumpaAudioProcessor processor;
        processor.stopTimer();
        std::unique_ptr<ThumpaAudioProcessorEditor> editor (
            dynamic_cast<ThumpaAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);

        EXPECT_EQ (editor->thresholdKnob.titleLabel.getText(), "Threshold");
        EXPECT_EQ (editor->thresholdKnob.getTooltip(), "Sets the threshold for boost.");
        EXPECT_EQ (editor->lowPassKnob.titleLabel.getText(), "LoPass kHz");
        EXPECT_EQ (editor->lowPassKnob.getTooltip(), "Sets the low pass frequency. Default is 20Khz (20.0).");

        // The value is in kHz although the parameter's id ends in hz: 7.5 lies within the knob's
        // range of 1 to 20.
        HostDriver::setParameter (processor, "lowpasshz", 7.5f);
        EXPECT_NEAR (editor->lowPassKnob.getValue(), 7.5, 1.0e-4);
        EXPECT_DOUBLE_EQ (editor->lowPassKnob.getMinimum(), 1.0);
        EXPECT_DOUBLE_EQ (editor->lowPassKnob.getMaximum(), 20.0);
        editor->thresholdKnob.setValue (0.05, juce::sendNotificationSync);
        EXPECT_NEAR (HostDriver::getParameter (processor, "threshold"), 0.05f, 1.0e-4f);
    }
    {
        ZingoAudioProcessor processor;
        processor.stopTimer();
        std::unique_ptr<ZingoAudioProcessorEditor> editor (
            dynamic_cast<ZingoAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);

        EXPECT_EQ (editor->thresholdKnob.titleLabel.getText(), "Threshold");
        EXPECT_EQ (editor->thresholdKnob.getTooltip(), "Sets the threshold for peak expansion.");

        HostDriver::setParameter (processor, "threshold", 0.3f);
        EXPECT_NEAR (editor->thresholdKnob.getValue(), 0.3, 1.0e-4);
    }
}

TEST_P (BoostEditor, PanelColoursAreDerivedFromTheBackground)
{
    const auto& c = GetParam();
    const auto colours = DynamicsEditorColours::from (c.look());

    // Checks the input of the derivation first, so a changed background can be told from a changed
    // rule for the colours derived from it.
    EXPECT_EQ (c.look().background.getARGB(), c.background);
    EXPECT_EQ (colours.panel.getARGB(), c.panel);
    EXPECT_EQ (colours.innerPanel.getARGB(), c.innerPanel);
    EXPECT_EQ (colours.strips.getARGB(), c.strips);
    EXPECT_EQ (colours.bevelTopLeft.getARGB(), c.bevelTopLeft);
    EXPECT_EQ (colours.bevelBottomRight.getARGB(), c.bevelBottomRight);
    EXPECT_EQ (colours.text.getARGB(), c.text);
}

TEST_P (BoostEditor, PaintsTitlePanelsAndStripsWhereTheyBelong)
{
    const auto& c = GetParam();
    auto editor = openEditor();
    const auto image = render (*editor);

    struct Probe { const char* what; int x, y; juce::uint32 argb; };
    // The points are chosen to miss the controls. For example, y = 338 lies between the end of the
    // knobs at 275 + 60 = 335 and the automation buttons at 347, and x = 135 lies between the
    // strip's left edge at 130 and the meter at 152. Moving a control may mean moving its
    // neighbouring point.
    const Probe probes[] = {
        { "title strip, left of the title",  90, 15,  0xff000000 },
        { "title strip, right of the title", 280, 25, 0xff000000 },
        { "background, left margin",         10, 200, c.background },
        { "background under the title",      90, 33,  c.background },
        { "outer panel",                     110, 240, c.panel },
        { "inner panel under the knobs",     105, 338, c.innerPanel },
        { "strip left of the meter",         135, 100, c.strips },
        { "strip right of the meter",        225, 100, c.strips },
        { "bevel, outer top edge",           180, 48,  c.bevelTopLeft },
        { "bevel, outer bottom edge",        180, 225, c.bevelBottomRight },
        { "meter",                           180, 100, 0xff000000 },
        { "bottom strip with no track",      5, 410,  c.background },
    };

    for (const auto& p : probes)
        EXPECT_TRUE (pixelIs (image, p.x, p.y, colour (p.argb))) << p.what;
}

TEST_P (BoostEditor, DrawsTitleCaptionScaleAndNamesInTheirFontsAndPlaces)
{
    const auto& c = GetParam();
    auto editor = openEditor();
    const auto image = render (*editor);
    const auto text = colour (c.text);

    // Title and trademark are matched against black, the colour of the title strip they stand on.
    EXPECT_TRUE (textsAreDrawn (image, { { c.product, titleFont, juce::Colour (0xffeeeeee), 180, 22 },
                                         { "TM", trademarkFont, juce::Colour (0xffc0c0c0), c.trademarkX, 15 } },
                                juce::Colours::black));

    // The caption stands over the panel, above the bevel.
    EXPECT_TRUE (textDrawnAt (image, DrawnText (c.caption, captionFont, text, 180, 45), colour (c.panel), 1, 0,
                              { 100, 35, 160, 13 }));

    // Each scale label twice, on the strips inside the bevel.
    for (const auto& label : c.scale)
    {
        // The search area covers 130 to 152, which ends exactly where the meter begins.
        EXPECT_TRUE (textDrawnAt (image, DrawnText (label.text, captionFont, text, 140, label.baseline), colour (c.strips), 1, 0,
                                  { 130, 52, 22, 170 })) << label.text;
        // The right-hand copy is looked for from 208, the meter's right edge at 152 + 56, to 230.
        EXPECT_TRUE (textDrawnAt (image, DrawnText (label.text, captionFont, text, 220, label.baseline), colour (c.strips), 1, 0,
                                  { 208, 52, 22, 170 })) << label.text;
    }

    // The layout names share the centres of the fader columns, 22 + 28 = 50 and 282 + 28 = 310,
    // while "In" and "Out" stand two pixels further out, at 48 and 312.
    EXPECT_TRUE (textsAreDrawn (image, { { "Stereo", layoutFont, text, 50, 45 },
                                         { "Stereo", layoutFont, text, 310, 45 },
                                         { "In", inOutFont, text, 48, 395 },
                                         { "Out", inOutFont, text, 312, 395 } },
                                colour (c.background)));
}

TEST_P (BoostEditor, LayoutNamesAreTheCountsTakenWhenTheWindowOpened)
{
    const auto& c = GetParam();
    // The fixture has already prepared the processor, so it is prepared again with one channel
    // before the window opens.
    ASSERT_TRUE (prepareWithTimerByHand (*processor, 1));
    auto editor = openEditor();
    EXPECT_EQ (editor->layoutName (true), "Mono");
    EXPECT_EQ (editor->layoutName (false), "Mono");

    // The host changes the layout while the window is open: the names stay.
    ASSERT_TRUE (prepareWithTimerByHand (*processor, 2));
    // Rendered after the change to two channels, so a name looked up at paint time would show
    // "Stereo" and fail here.
    const auto image = render (*editor);
    EXPECT_EQ (editor->layoutName (true), "Mono");
    EXPECT_TRUE (textsAreDrawn (image, { { "Mono", layoutFont, colour (c.text), 50, 45 },
                                         { "Mono", layoutFont, colour (c.text), 310, 45 } },
                                colour (c.background)));

    // Without this reset the next call would return the old window, with its old names.
    editor.reset();
    EXPECT_EQ (openEditor()->layoutName (false), "Stereo");
}

TEST_P (BoostEditor, ModeButtonAndModeParameterFollowEachOther)
{
    auto editor = openEditor();
    auto& button = editor->modeButton;
    // Read from the processor and not written as a literal, so the test holds whichever mode a
    // product starts in.
    const auto initiallyOn = HostDriver::getParameter (*processor, "mode") > 0.5f;
    EXPECT_EQ (button.getButtonText(), initiallyOn ? "Peak Avg" : "RMS Avg");

    // Two clicks, to the other mode and back, so both directions are covered and the parameter
    // ends where it began.
    for (auto on : { ! initiallyOn, initiallyOn })
    {
        button.triggerClick();
        // triggerClick only posts a message. The click takes effect when the message loop runs, so
        // the checks have to come after it.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        EXPECT_EQ (HostDriver::getParameter (*processor, "mode"), on ? 1.0f : 0.0f);
        EXPECT_EQ (button.getButtonText(), on ? "Peak Avg" : "RMS Avg");
    }

    // Automation moves the button, both ways.
    HostDriver::setParameter (*processor, "mode", 1.0f);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (button.getButtonText(), "Peak Avg");
    HostDriver::setParameter (*processor, "mode", 0.0f);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (button.getButtonText(), "RMS Avg");
}

TEST_P (BoostEditor, BottomStripFollowsTheHostTrack)
{
    const auto& c = GetParam();
    auto editor = openEditor();
    const auto background = colour (c.background);

    // Before the host reports a track: the background shows, no name.
    auto image = render (*editor);
    EXPECT_TRUE (pixelIs (image, 5, 410, background));
    EXPECT_TRUE (pixelIs (image, 180, 410, background));
    EXPECT_TRUE (editor->trackName.isEmpty());

    RepaintProbe repaints (*editor);
    // Discards the repaints counted so far, so that the count taken below belongs to the new name
    // alone.
    repaints.take();

    // A name without a colour: on the background, in its contrasting colour.
    juce::AudioProcessor::TrackProperties track;
    track.name = "Kick In";
    // Takes the host's part: the processor receives the track, and the window is expected to
    // follow without being reopened.
    processor->updateTrackProperties (track);
    EXPECT_GT (repaints.take(), 0) << "the window repaints with the new name";
    repaints.remove();

    image = render (*editor);
    EXPECT_TRUE (pixelIs (image, 5, 410, background));
    EXPECT_TRUE (textDrawnAt (image, DrawnText ("Kick In", trackFont, colour (c.trackNameWithoutTrackColour), 180, 416),
                              background, 1, 0, { 0, 400, 360, 20 }));

    // A dark red track: the strip takes it, the name turns white.
    track.name = "Snare Top";
    track.colour = juce::Colour (0xff8b0000);
    processor->updateTrackProperties (track);
    EXPECT_EQ (editor->trackName, "Snare Top");
    EXPECT_EQ (editor->trackColour, track.colour);

    image = render (*editor);
    EXPECT_TRUE (pixelIs (image, 5, 410, track.colour));
    // Close to the strip's right and top edges, where the point before it is near the left one, so
    // the colour must fill the strip and not just surround the name.
    EXPECT_TRUE (pixelIs (image, 355, 402, track.colour));
    EXPECT_TRUE (textDrawnAt (image, DrawnText ("Snare Top", trackFont, juce::Colours::white, 180, 416),
                              track.colour, 1, 0, { 0, 400, 360, 20 }));

    // A window opened afterwards shows the same track.
    editor.reset();
    // No track is sent again, so the new window can only have the name and colour from what the
    // processor kept.
    auto later = openEditor();
    EXPECT_EQ (later->trackName, "Snare Top");
    EXPECT_TRUE (pixelIs (render (*later), 5, 410, track.colour));
}

TEST_P (BoostEditor, BoostMeterMovesWithTheAudio)
{
    const auto& c = GetParam();
    auto editor = openEditor();
    auto* meter = boostMeterOf (*editor);
    ASSERT_NE (meter, nullptr);
    EXPECT_EQ (meter->getThresholds().white, c.thresholds().white);
    EXPECT_EQ (meter->getThresholds().violet, c.thresholds().violet);

    // A tick before any audio: the meter must rest at exactly unity, as the later checks read any
    // rise as boost.
    meter->timerCallback();
    EXPECT_EQ (meter->getDisplayedGain(), 1.0);

    processBlocks (c.boostedLevel, 4);
    const auto published = processor->meterGain.get();
    // Fatal because a gain of 1.0 would make the comparisons below prove nothing: the meter
    // already shows that value.
    ASSERT_GT (published, 1.0);

    meter->timerCallback();
    // Compared exactly after a single tick, so a rising gain is shown at once, without smoothing.
    EXPECT_EQ (meter->getDisplayedGain(), published);
    EXPECT_TRUE (meter->hasValueChanged());

    // The bar is drawn in the window, rising from the meter's 0 dB line.
    const auto image = render (*editor);
    // The colour comes from the product's rule and not from a literal, because the gain reached
    // here depends on the processing and is not fixed by the row.
    const auto barColour = transientBoostRules::barColour (published, c.thresholds());
    // The meter starts at y = 52. Row 207 lies just above the 0 dB line, so even a small boost
    // covers it, and row 214 lies below the line, where the bar must not reach.
    EXPECT_TRUE (pixelIs (image, 180, 52 + 155, barColour));
    EXPECT_TRUE (pixelIs (image, 180, 52 + 162, juce::Colours::black));

    // Bypassed, the processor publishes unity; the bar falls by a tenth per tick.
    HostDriver::setParameter (*processor, "bypass", 1.0f);
    processBlocks (c.boostedLevel, 1);
    meter->timerCallback();
    // The fall stops at unity. A gain of 1.5 would show 1.35 after one tick, while 1.05 would give
    // 0.945 and is held at 1.0.
    EXPECT_DOUBLE_EQ (meter->getDisplayedGain(), juce::jmax (1.0, published * 0.9));
}

// GoogleTest accepts only letters, digits and underscores in instance names, so "Zingo!" has to
// lose its exclamation mark.
INSTANTIATE_TEST_SUITE_P (ThumpaAndZingo, BoostEditor, ::testing::ValuesIn (boostEditors),
                          [] (const ::testing::TestParamInfo<BoostEditorCase>& row) { return juce::String (row.param.product).removeCharacters ("!").toStdString(); });

} // namespace velmora::test
