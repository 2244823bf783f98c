/*
 * Checks the windows of the dynamics products against a table row of expected sizes, colours,
 * texts and pixel positions. SetUp finds the row of the product under test, then creates and
 * prepares its processor; openEditor gives each test a window whose timers stand still. The tests
 * change the processor (parameters, track, channel count, meter gain) and read the result from the
 * window's components or from a rendered image, and some go the other way, from a control to its
 * parameter. The parameterized tests take their numbers from the row, so they hold for windows of
 * different widths. One plain test checks that every built dynamics product has a row at all.
 */
#include "DynamicsEditorRows.h"

#include "controls/MakerDetails.h"
#include "support/DynamicsTimer.h"
#include "support/EditorScene.h"
#include "support/HostDriver.h"
#include "support/MessagePump.h"
#include "support/PixelChecks.h"
#include "support/RepaintProbe.h"
#include "support/TestFonts.h"
#include "support/ValueBox.h"

namespace velmora::test
{

// Runs before each parameterized test, so each starts with a fresh processor. The assertions are
// fatal: if the row, the cast or the preparation fails, GoogleTest skips the test body, which may
// therefore use the row and the processor without checking them again.
void DynamicsEditorTest::SetUp()
{
    currentRow = dynamicsEditorRowFor (GetParam());
    ASSERT_NE (currentRow, nullptr);

    instance = GetParam().create();
    // Borrowed from instance, which stays the owner; the pointer is good only as long as instance
    // holds the same object.
    processor = dynamic_cast<DynamicsFrame*> (instance.get());
    ASSERT_NE (processor, nullptr) << GetParam().name << " is a dynamics product";
    ASSERT_TRUE (prepareWithTimerByHand (*processor));
}

// The caller owns the window. JUCE's createEditorIfNeeded hands back the editor that is already
// open if there is one, so a test must destroy its first window before it calls this again, or two
// unique_ptrs would own the same object. The result is null if the product's editor is not a
// DynamicsEditor.
std::unique_ptr<DynamicsEditor> DynamicsEditorTest::openEditor()
{
    std::unique_ptr<DynamicsEditor> editor (dynamic_cast<DynamicsEditor*> (processor->createEditorIfNeeded()));

    // With the timers stopped, a meter moves only when a test calls its timerCallback. A tick
    // arriving while messages are delivered could otherwise change what the window shows between
    // two checks.
    if (editor != nullptr)
        for (auto* timer : timersOf (*editor))
            timer->stopTimer();

    return editor;
}

namespace
{
    /** What the value box of a slider shows. */
    juce::String valueBoxText (juce::Slider& slider)
    {
        // A slider without a value box yields a text that no expected value matches, so the
        // comparison fails with a readable message instead of dereferencing null.
        const auto* box = valueBoxOf (slider);
        return box != nullptr ? box->getText() : "(no value box)";
    }
}

//==============================================================================
TEST (DynamicsEditorRows, EveryDynamicsProductOfTheProductListHasOne)
{
    for (const auto& product : builtProducts())
    {
        const auto processor = product.create();

        // The type of the created processor decides whether a row is needed, not a list kept by
        // hand; products of another type are passed over. The check does not stop at the first
        // failure, so one run names every product that lacks a row.
        if (dynamic_cast<DynamicsFrame*> (processor.get()) != nullptr)
        {
            EXPECT_NE (dynamicsEditorRowFor (product), nullptr) << product.name << " has no row in DynamicsEditorTable.cpp";
        }
    }
}

TEST_P (DynamicsEditorTest, IsTheProductsOwnFixedSizeWindow)
{
    auto editor = openEditor();
    ASSERT_NE (editor, nullptr) << "createEditor gives a dynamics editor";
    EXPECT_TRUE (row().isProductsEditor (*editor));
    EXPECT_EQ (editor->getWidth(), row().width);
    EXPECT_EQ (editor->getHeight(), 420);
    EXPECT_FALSE (editor->isResizable());
    EXPECT_TRUE (editor->isOpaque());
    // Title and content fill the window without gap or overlap: 30 + 390 gives the height of 420.
    EXPECT_EQ (editor->titleArea, juce::Rectangle<int> (0, 0, row().width, 30));
    EXPECT_EQ (editor->contentArea, juce::Rectangle<int> (0, 30, row().width, 390));
}

// Compares in both directions: each table entry must be a visible direct child at its bounds, and
// each visible child must be in the table. The second half catches a control that was added to the
// window but not to the table.
TEST_P (DynamicsEditorTest, PlacesEveryChildByItsLayoutTable)
{
    auto editor = openEditor();

    for (const auto& c : row().children)
    {
        auto* child = c.child (*editor);
        ASSERT_NE (child, nullptr) << c.name;
        EXPECT_EQ (child->getBounds(), c.bounds) << c.name;
        EXPECT_TRUE (child->isVisible()) << c.name;
        EXPECT_EQ (child->getParentComponent(), editor.get()) << c.name;
    }

    // Nothing else is shown but the knobs' title labels.
    for (auto* child : editor->getChildren())
    {
        if (! child->isVisible() || dynamic_cast<juce::Label*> (child) != nullptr)
            continue;

        // Matched by address, not by bounds, so a stray component lying exactly over a listed one
        // is still found.
        EXPECT_TRUE (std::any_of (row().children.begin(), row().children.end(),
                                  [&] (const auto& c) { return c.child (*editor) == child; }))
            << "a child outside the layout table at " << child->getBounds().toString();
    }
}

TEST_P (DynamicsEditorTest, KnobsShowTheirTitlesAndValuesAndMoveTheirParameters)
{
    auto editor = openEditor();

    for (const auto& k : row().knobs)
    {
        SCOPED_TRACE (k.title);
        auto& knob = k.slider (*editor);
        EXPECT_EQ (knob.getTooltip(), juce::String (k.tooltip));

        // The title label the framework moved into the editor, above the knob.
        const auto titles = [&]
        {
            juce::StringArray found;

            for (auto* child : editor->getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child))
                    if (label->getAttachedComponent() == &knob)
                        found.add (label->getText());

            return found;
        }();

        // Comparing with a list of one text makes a missing title, a second label on the same knob
        // and a wrong text all fail.
        EXPECT_EQ (titles, juce::StringArray (k.title));

        // A decibel knob shows decibels with two decimals; the others their
        // parameter's own text.
        HostDriver::setParameter (*processor, k.parameterId, k.value);
        EXPECT_NEAR (knob.getValue(), k.value, 1.0e-4);
        EXPECT_EQ (valueBoxText (knob), juce::String (k.valueText));

        // And a turn of the knob is a parameter change.
        knob.setValue (knob.getMinimum(), juce::sendNotificationSync);
        // The synchronous notification calls the slider's listeners before setValue returns, so
        // the parameter can be read at once, without delivering messages first.
        EXPECT_NEAR (HostDriver::getParameter (*processor, k.parameterId), knob.getMinimum(), 1.0e-4);
    }
}

// The faders hold linear gain while their boxes show decibels, 20 * log10 (gain): a gain of 2 is
// 6.02 dB and reads "+6.0 dB", 0.5 reads "-6.0 dB". The output fader is tested from parameter to
// control, the input fader from control to parameter.
TEST_P (DynamicsEditorTest, FadersShowDecibelsWithOneDecimalAndMoveTheGains)
{
    auto editor = openEditor();

    EXPECT_EQ (editor->inputFader.getTooltip(), juce::String ("Adjust input gain in the range of -12db to +12db"));
    EXPECT_EQ (editor->outputFader.getTooltip(), juce::String ("Adjust output gain in the range of -12db to +12db"));
    // The untouched fader stands at unity gain, 0 dB, and zero is written with a plus sign.
    EXPECT_EQ (valueBoxText (editor->inputFader), juce::String ("+0.0 dB"));

    HostDriver::setParameter (*processor, DynamicsFrame::outputGainId, 2.0f);
    EXPECT_NEAR (editor->outputFader.getValue(), 2.0, 1.0e-3);
    EXPECT_EQ (valueBoxText (editor->outputFader), juce::String ("+6.0 dB"));

    editor->inputFader.setValue (0.5, juce::sendNotificationSync);
    EXPECT_NEAR (HostDriver::getParameter (*processor, DynamicsFrame::inputGainId), 0.5f, 1.0e-3f);
    EXPECT_EQ (valueBoxText (editor->inputFader), juce::String ("-6.0 dB"));
}

TEST_P (DynamicsEditorTest, HelpAndInformationNameTheProductAndItsVersion)
{
    auto editor = openEditor();

    const auto host = maker::helpHost();
    // Without a help host the address must be empty altogether, not the bare path of the product.
    EXPECT_EQ (editor->helpButton->getAddress(), host.isEmpty() ? juce::String() : host + row().helpPath);
    // Only the first line is compared. The line ending is part of the expected text, so a version
    // 1.2 in the row does not accept a window that says 1.21.
    EXPECT_TRUE (editor->informationButton->getInformationText().startsWith (juce::String ("??? V") + row().version + "\r\n"))
        << editor->informationButton->getInformationText();
}

TEST_P (DynamicsEditorTest, PanelColoursAreDerivedFromTheBackground)
{
    const auto& r = row();
    auto editor = openEditor();
    const auto image = render (*editor);
    const auto cx = centreX(), w = r.width;

    // Positions are window pixels. Those that depend on the width are counted from the centre or
    // the right edge, because the width differs by row.
    struct Probe { const char* what; int x, y; juce::uint32 argb; };
    const Probe probes[] = {
        { "title strip, left of the title",  cx - 100, 15,  0xff000000 },
        { "title strip, right of the title", w - 80,  25,  0xff000000 },
        { "background, left margin",         10,  200,    r.background },
        { "background under the title",      90,  33,     r.background },
        { "outer panel",                     110, 240,    r.panel },
        { "inner panel under the knobs",     105, 338,    r.innerPanel },
        { "strip left of the meter",         cx - 45, 150, r.strips },
        { "strip right of the meter",        cx + 45, 150, r.strips },
        { "bevel, outer top edge",           cx, 48,      r.bevelTopLeft },
        { "bevel, outer bottom edge",        cx, 225,     r.bevelBottomRight },
        { "bottom strip with no track",      5, 410,      r.background },
        { "bottom strip, right",             w - 5, 402,  r.background },
    };

    for (const auto& p : probes)
        EXPECT_TRUE (pixelIs (image, p.x, p.y, juce::Colour (p.argb))) << p.what;

    // The bevel's sides: its edge colours at three quarters over the panel.
    const auto panel = juce::Colour (r.panel);
    // Three quarters of the edge colour are laid over the panel: for an opaque edge, a channel of
    // 200 over a panel of 100 gives 0.75 * 200 + 0.25 * 100 = 175. The offsets -54 and +53 mirror
    // each other, since a shape 108 pixels wide around cx covers the columns cx - 54 to cx + 53.
    EXPECT_TRUE (pixelIs (image, cx - 54, 100, over (juce::Colour (r.bevelTopLeft).withMultipliedAlpha (0.75f), panel), 1));
    EXPECT_TRUE (pixelIs (image, cx + 53, 150, over (juce::Colour (r.bevelBottomRight).withMultipliedAlpha (0.75f), panel), 1));
}

TEST_P (DynamicsEditorTest, TitleCaptionScaleAndNamesAreDrawnWhereTheyBelong)
{
    const auto& r = row();
    auto editor = openEditor();
    const auto image = render (*editor);
    const auto cx = centreX();
    const auto text = juce::Colour (r.textColour);

    // The last number of each text is its baseline, not its top.
    EXPECT_TRUE (textsAreDrawn (image, { { processor->getName(), titleFace(), juce::Colour (0xffeeeeee), cx, 22 },
                                         { "TM", plainFace (10.0f), juce::Colour (0xffc0c0c0), r.trademarkX, 15 } },
                                juce::Colours::black));

    // The caption stands over the panel, above the bevel.
    EXPECT_TRUE (textDrawnAt (image, DrawnText (r.caption, boldFace (11.0f), text, cx, 45), juce::Colour (r.panel), 1, 0,
                              { 100, 35, r.width - 200, 13 }));

    // Each scale label twice, on the strips beside the meter.
    for (const auto& label : r.scale)
        for (const auto x : { cx - 40, cx + 40 })
            EXPECT_TRUE (textDrawnAt (image, DrawnText (label.text, boldFace (11.0f), text, x, label.baseline),
                                      juce::Colour (r.strips), 0, 0, { x - 12, 52, 24, 170 }))
                << label.text << " at " << x;

    // The two layout names are centred 50 pixels from either edge, so the right one moves with the
    // width of the window.
    EXPECT_TRUE (textsAreDrawn (image, { { "Stereo", boldFace (18.0f), text, 50, 45 },
                                         { "Stereo", boldFace (18.0f), text, r.width - 50, 45 } },
                                juce::Colour (r.background)));
    EXPECT_TRUE (textsAreDrawn (image, { { "In", plainFace (15.0f), text, r.inX, 395 },
                                         { "Out", plainFace (15.0f), text, r.outX, 395 } },
                                juce::Colour (r.background)));
}

// Sends three tracks through the processor as a host would, and checks for each the repaint, the
// stored name, the strip's colour near both ends and the name drawn on it.
TEST_P (DynamicsEditorTest, BottomStripFollowsTheHostTrackAndRepaints)
{
    const auto& r = row();
    auto editor = openEditor();
    const auto cx = centreX();

    auto image = render (*editor);
    EXPECT_TRUE (pixelIs (image, 5, 410, juce::Colour (r.background))) << "no track yet";
    EXPECT_EQ (editor->trackName, juce::String (""));

    struct Case { const char* name; juce::uint32 colour, nameColour, strip; };

    // A dark track colour takes a white name and a light one a black name. The fully transparent
    // colour stands for a track without a colour: the strip keeps the window's background and the
    // name takes the row's own colour for that case. "Bass" has to stay last, as the window opened
    // at the end is expected to show it.
    for (const auto& c : { Case { "Lead Vox", 0xff8b0000, 0xffffffff, 0xff8b0000 },
                           Case { "Overheads", 0xfff0f0a0, 0xff000000, 0xfff0f0a0 },
                           Case { "Bass", 0x00000000, r.trackNameWithoutTrackColour, r.background } })
    {
        SCOPED_TRACE (c.name);

        RepaintProbe repaints (*editor);
        // Drops the repaints counted so far, so that the count read below comes from the track
        // change alone.
        repaints.take();

        juce::AudioProcessor::TrackProperties track;
        track.name = c.name;
        track.colour = juce::Colour (c.colour);
        processor->updateTrackProperties (track);

        EXPECT_GT (repaints.take(), 0) << "the window repaints with the new track";
        repaints.remove();

        EXPECT_EQ (editor->trackName, juce::String (c.name));
        image = render (*editor);
        EXPECT_TRUE (pixelIs (image, 5, 410, juce::Colour (c.strip)));
        EXPECT_TRUE (pixelIs (image, r.width - 5, 402, juce::Colour (c.strip)));
        EXPECT_TRUE (textDrawnAt (image, DrawnText (c.name, boldFace (20.0f), juce::Colour (c.nameColour), cx, 416),
                                  juce::Colour (c.strip), 1, 0, { 0, 400, r.width, 20 }));
    }

    // A window opened afterwards shows the same track.
    editor.reset();
    // The first window is gone by now, so the name can only come from what the processor kept.
    auto later = openEditor();
    EXPECT_EQ (later->trackName, juce::String ("Bass"));
}

// The parameter is 0 for RMS and 1 for Peak, and values from 0.5 up count as Peak. Both directions
// are tested, clicks changing the parameter and parameter changes moving the button.
TEST_P (DynamicsEditorTest, ModeButtonAndModeParameterFollowEachOther)
{
    auto editor = openEditor();
    auto& button = editor->modeButton;
    EXPECT_EQ (button.getTooltip(), juce::String ("Selects RMS average or Peak average processing."));

    // The button opens showing the product's default detection.
    const auto startsInPeak = HostDriver::getParameter (*processor, DynamicsFrame::modeId) >= 0.5f;
    EXPECT_EQ (button.getToggleState(), startsInPeak);
    EXPECT_EQ (button.getButtonText(), juce::String (startsInPeak ? "Peak Avg" : "RMS Avg"));

    // Starts from RMS whatever the product's default is, so that the first click must lead to Peak
    // and the second back.
    HostDriver::setParameter (*processor, DynamicsFrame::modeId, 0.0f);
    EXPECT_EQ (button.getButtonText(), juce::String ("RMS Avg"));

    // JUCE's triggerClick only posts the click as a message. Without delivering the pending
    // messages, the parameter would still hold its old value at the next check.
    button.triggerClick();
    deliverPendingMessages();
    EXPECT_EQ (HostDriver::getParameter (*processor, DynamicsFrame::modeId), 1.0f);
    EXPECT_EQ (button.getButtonText(), juce::String ("Peak Avg"));

    button.triggerClick();
    deliverPendingMessages();
    EXPECT_EQ (HostDriver::getParameter (*processor, DynamicsFrame::modeId), 0.0f);
    EXPECT_EQ (button.getButtonText(), juce::String ("RMS Avg"));

    // Automation moves the button.
    HostDriver::setParameter (*processor, DynamicsFrame::modeId, 1.0f);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (button.getButtonText(), juce::String ("Peak Avg"));
    HostDriver::setParameter (*processor, DynamicsFrame::modeId, 0.0f);
    EXPECT_EQ (button.getButtonText(), juce::String ("RMS Avg"));
}

TEST_P (DynamicsEditorTest, LayoutNamesFollowTheChannelCounts)
{
    const auto& r = row();
    const auto background = juce::Colour (r.background), text = juce::Colour (r.textColour);
    const auto layoutFont = boldFace (18.0f);

    // Prepares the processor again with one channel. This must come before the window opens,
    // because some products take the layout names at that moment.
    ASSERT_TRUE (prepareWithTimerByHand (*processor, 1));
    auto editor = openEditor();
    EXPECT_EQ (editor->layoutName (true), juce::String ("Mono"));
    EXPECT_EQ (editor->layoutName (false), juce::String ("Mono"));
    EXPECT_TRUE (textsAreDrawn (render (*editor), { { "Mono", layoutFont, text, 50, 45 },
                                                    { "Mono", layoutFont, text, r.width - 50, 45 } }, background));

    // The host changes the layout while the window is open.
    ASSERT_TRUE (prepareWithTimerByHand (*processor, 2));
    // Rows with layoutNamesFromOpening describe windows that keep the names they opened with, so
    // they still say "Mono" after the change to two channels; the others say "Stereo" at the next
    // drawing.
    const auto shown = r.layoutNamesFromOpening ? "Mono" : "Stereo";
    EXPECT_EQ (editor->layoutName (true), juce::String (shown));
    EXPECT_TRUE (textsAreDrawn (render (*editor), { { shown, layoutFont, text, 50, 45 },
                                                    { shown, layoutFont, text, r.width - 50, 45 } }, background));

    editor.reset();
    // A newly opened window shows the current layout for both kinds of product. It needs the reset
    // before it, since the window still open would be handed back otherwise.
    EXPECT_EQ (openEditor()->layoutName (false), juce::String ("Stereo")) << "a new window";
}

TEST_P (DynamicsEditorTest, CentralMeterShowsThePublishedGainAtItsNextTick)
{
    auto editor = openEditor();
    auto& meter = row().centralMeter (*editor);
    EXPECT_EQ (row().meterShows (*editor), 1.0);

    // Twenty blocks of 512 samples make 10240 samples, about 0.21 s at 48 kHz, time for the gain
    // to move. The running offset, 1536 for block 3, continues the sine where the previous block
    // ended, so no jumps at the block edges add to the signal.
    for (int block = 0; block < 20; ++block)
    {
        auto buffer = makeSine<float> (2, 512, 0.98, 7000.0, 48000.0, block * 512);
        HostDriver::process (*processor, buffer);
    }

    const auto published = processor->meterGain.get();
    // Fatal because the checks after it prove nothing at a gain of exactly 1: the meter shows 1
    // before the tick as well.
    ASSERT_NE (published, 1.0) << "the signal changes the gain";
    EXPECT_EQ (row().meterShows (*editor), 1.0) << "nothing shows before the tick";

    // The tick is called by hand, as openEditor stopped the timer; it carries the published gain
    // into the meter.
    meter.timerCallback();
    EXPECT_DOUBLE_EQ (row().meterShows (*editor), published);
}

TEST_P (DynamicsEditorTest, CentralMeterDrawsItsBarInTheWindow)
{
    const auto& probe = row().meterProbe;
    auto editor = openEditor();

    // Writes the published gain directly instead of processing audio, so the length of the bar
    // depends on the row's probe value and not on how the product's detector reacts.
    processor->meterGain = probe.gain;
    row().centralMeter (*editor).timerCallback();

    EXPECT_TRUE (pixelIs (render (*editor), probe.x, probe.y, juce::Colour (probe.colour))) << "gain " << probe.gain;
}

// Runs each TEST_P above once for every product in the list, with SetUp looking up the row each
// time.
INSTANTIATE_TEST_SUITE_P (DynamicsProducts, DynamicsEditorTest, ::testing::ValuesIn (productsWithDynamicsEditorRows()),
                          ProductTestName());

} // namespace velmora::test
