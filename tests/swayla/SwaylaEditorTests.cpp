/*
 * Opens the editor of a prepared processor and checks its layout, its control settings, the
 * two-way link between sliders and parameters, and what it paints. The processor belongs to the
 * fixture and outlives the editors, which each test opens through openEditor() and owns. Checks of
 * the painting go through snapshot(), which renders the editor into an image whose pixels match
 * the editor's own coordinates. Track name and colour enter through the processor's
 * updateTrackProperties() and must show up in the open editor.
 */
#include "SwaylaAudioProcessorEditor.h"

#include "controls/SliderLookAndFeel.h"
#include "support/HostDriver.h"
#include "support/PixelChecks.h"
#include "support/TestFonts.h"
#include "support/ValueBox.h"

#include <gtest/gtest.h>

namespace velmora::test
{

namespace
{
    // Each channel of the panel is the background's divided by 1.4 and cut to a whole number: 0x40
    // is 64, 64 / 1.4 is 45.7, and 45 is 0x2d. That is the ratio of Colour::darker() at its
    // default amount.
    constexpr juce::uint32 background = 0xff405060, panel = 0xff2d3944;

    juce::Image snapshot (juce::Component& editor)
    {
        // At scale 1 one pixel is one unit of the layout, so the probes can use layout coordinates
        // directly. Child components are rendered too, so probes for bare background or panel must
        // keep clear of the controls.
        return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    }

    juce::AudioProcessor::TrackProperties track (const juce::String& name, juce::Colour colour)
    {
        juce::AudioProcessor::TrackProperties properties;
        properties.name = name;
        properties.colour = colour;
        return properties;
    }
}

class SwaylaEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running on an unprepared processor.
        ASSERT_TRUE (HostDriver::prepare (processor, 1));
    }

    std::unique_ptr<SwaylaAudioProcessorEditor> openEditor()
    {
        // createEditorIfNeeded() hands back the active editor if there is one. An editor must
        // therefore be destroyed before the next call, or two unique_ptrs would own the same
        // object. The result is null if the editor is of another type.
        return std::unique_ptr<SwaylaAudioProcessorEditor> (
            dynamic_cast<SwaylaAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    }

    SwaylaAudioProcessor processor;
};

TEST_F (SwaylaEditor, IsTheFixedWindowMadeByCreateEditor)
{
    auto editor = openEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 260);
    EXPECT_EQ (editor->getHeight(), 380);
    EXPECT_EQ (editor->editorWidth, 260);
    EXPECT_EQ (editor->editorHeight, 380);
    EXPECT_FALSE (editor->isResizable());
    EXPECT_TRUE (editor->isOpaque());
    // Addresses are compared, not contents: the editor must refer to the fixture's own processor
    // and parameter tree.
    EXPECT_EQ (&editor->audioProcessor, &processor);
    EXPECT_EQ (&editor->valueTreeState, &processor.valueTreeState);

    // While it is open the suite's look-and-feel is the module's default.
    EXPECT_NE (dynamic_cast<SliderLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST_F (SwaylaEditor, PlacesItsControlsByTheLayout)
{
    auto editor = openEditor();
    auto& e = *editor;

    struct Row { const char* what; juce::Component* child; juce::Rectangle<int> bounds; };
    // Both sliders are centred in the width of 260: (260 - 200) / 2 = 30 and (260 - 56) / 2 = 102.
    // The button ends at 240 + 18 = 258, two pixels short of the right edge.
    const Row rows[] = {
        { "pan slider",         &e.panSlider,              { 30, 70, 200, 40 } },
        { "volume fader",       &e.volumeFader,            { 102, 125, 56, 200 } },
        { "information button", e.informationButton.get(), { 240, 5, 18, 20 } },
    };

    for (const auto& row : rows)
    {
        // This one is an ASSERT because the lines below dereference the child.
        ASSERT_NE (row.child, nullptr) << row.what;
        EXPECT_EQ (row.child->getBounds(), row.bounds) << row.what;
        EXPECT_TRUE (row.child->isVisible()) << row.what;
        EXPECT_EQ (row.child->getParentComponent(), &e) << row.what;
    }

    EXPECT_EQ (e.getNumChildComponents(), 4);   // the three controls and the tooltip window
    EXPECT_EQ (e.titleArea, juce::Rectangle<int> (0, 0, 260, 30));
    // The two areas divide the height without a gap: 30 + 350 = 380.
    EXPECT_EQ (e.contentArea, juce::Rectangle<int> (0, 30, 260, 350));
    EXPECT_EQ (e.panSize, juce::Rectangle<int> (0, 0, 200, 40));
    EXPECT_EQ (e.faderSize, juce::Rectangle<int> (0, 0, 56, 200));
}

TEST_F (SwaylaEditor, ControlsCarryTheirStylesTooltipsAndButtonText)
{
    auto editor = openEditor();

    EXPECT_EQ (editor->panSlider.getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ (editor->panSlider.getTextBoxPosition(), juce::Slider::TextBoxAbove);
    EXPECT_TRUE (editor->panSlider.isTextBoxEditable());
    EXPECT_EQ (editor->panSlider.getTextBoxWidth(), 56);
    EXPECT_EQ (editor->panSlider.getTextBoxHeight(), 20);
    EXPECT_EQ (editor->panSlider.getTooltip(), "Sets pan position using the Haas Effect.");

    EXPECT_EQ (editor->volumeFader.getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (editor->volumeFader.getTextBoxPosition(), juce::Slider::TextBoxAbove);
    EXPECT_TRUE (editor->volumeFader.isTextBoxEditable());
    EXPECT_EQ (editor->volumeFader.getTextBoxWidth(), 56);
    EXPECT_EQ (editor->volumeFader.getTooltip(), "Controls the volume.");

    EXPECT_EQ (editor->informationButton->getButtonText(), "I");
    EXPECT_EQ (editor->informationButton->getTooltip(), "Displays information about this plugin.");
    EXPECT_TRUE (editor->informationButton->getInformationText().startsWith ("??? V1.5.2\r\n"));
    EXPECT_TRUE (editor->informationButton->getInformationText().contains ("Sample Rate: 48000\r\n"));
}

TEST_F (SwaylaEditor, SlidersFollowAndSetTheirParameters)
{
    auto editor = openEditor();
    auto& pan = HostDriver::parameter (processor, "pan");

    // At the defaults: the pan's own text for 0 in the box above its track,
    // and unity volume in decibels.
    auto* panBox = valueBoxOf (editor->panSlider);
    ASSERT_NE (panBox, nullptr);
    // The box is held first against the parameter's own text and then against a literal, so a
    // change of the parameter's format cannot pass unnoticed by altering both sides alike.
    EXPECT_EQ (panBox->getText(), pan.getText (pan.convertTo0to1 (0.0f), 0));
    EXPECT_EQ (panBox->getText(), "0.000");
    // The box is centred over the slider's width: (200 - 56) / 2 = 72.
    EXPECT_EQ (panBox->getBounds(), juce::Rectangle<int> (72, 0, 56, 20));
    auto* volumeBox = valueBoxOf (editor->volumeFader);
    ASSERT_NE (volumeBox, nullptr);
    EXPECT_EQ (volumeBox->getText(), "+0.0 dB");

    // The host moves them.
    HostDriver::setParameter (processor, "pan", -6.5f);
    // A gain of 2 is 20 × log10(2) = 6.02 dB, which the box rounds to +6.0.
    HostDriver::setParameter (processor, "slider", 2.0f);
    EXPECT_DOUBLE_EQ (editor->panSlider.getValue(), -6.5);
    EXPECT_NEAR (editor->volumeFader.getValue(), 2.0, 1.0e-6);
    EXPECT_EQ (volumeBox->getText(), "+6.0 dB");

    // And they move the parameters.
    editor->panSlider.setValue (4.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (HostDriver::getParameter (processor, "pan"), 4.25f);

    // Typing -6 into the fader asks for the gain 10^-0.3, which the
    // parameter's grid then takes.
    EXPECT_NEAR (editor->volumeFader.getValueFromText ("-6"), 0.5011872, 1.0e-7);
    // The label has a text editor only while it is being edited, so showEditor() must come before
    // the text is set.
    volumeBox->showEditor();
    ASSERT_NE (volumeBox->getCurrentTextEditor(), nullptr);
    volumeBox->getCurrentTextEditor()->setText ("-6", false);
    // The argument false keeps the typed text and commits it to the slider; true would discard it
    // and leave the gain unchanged.
    volumeBox->hideEditor (false);
    EXPECT_NEAR (HostDriver::getParameter (processor, "slider"), 0.5011872f, 0.0005f);
}

TEST_F (SwaylaEditor, PanelAndCaptionColoursComeFromTheBackground)
{
    auto editor = openEditor();
    EXPECT_EQ (editor->backgroundColour.getARGB(), background);
    EXPECT_EQ (editor->panelColour().getARGB(), panel);
    EXPECT_EQ (editor->captionColour().getARGB(), 0xffffffffu);
}

TEST_F (SwaylaEditor, PaintsBackgroundTitleStripAndPanel)
{
    auto editor = openEditor();
    const auto image = snapshot (*editor);

    struct Probe { const char* what; int x, y; juce::uint32 argb; };
    // The panel covers x from 30 to 230 and y from 40 to 350, the upper ends excluded. So 349 is
    // its last row, while y = 35 and y = 355 fall on the background above and below it.
    const Probe probes[] = {
        { "title strip, left",               3, 3,     0xff000000 },
        { "title strip, right of TM",        230, 25,  0xff000000 },
        { "background left of the panel",    15, 200,  background },
        { "background right of the panel",   245, 200, background },
        { "background under the title",      130, 35,  background },
        { "background under the panel",      130, 355, background },
        { "panel left of the fader",         50, 200,  panel },
        { "panel right of the fader",        200, 300, panel },
        { "panel above the pan slider",      40, 45,   panel },
        { "panel's last row",                200, 349, panel },
        { "no track: the strip is not seen", 5, 370,   background },
    };

    for (const auto& p : probes)
        EXPECT_TRUE (pixelIs (image, p.x, p.y, juce::Colour (p.argb))) << p.what;
}

TEST_F (SwaylaEditor, DrawsTitleTrademarkAndCaptionsWhereTheyBelong)
{
    auto editor = openEditor();
    const auto image = snapshot (*editor);
    const juce::Colour black (0xff000000);

    // The x of 130 is the middle of the 260 wide window. The colour given after each text is that
    // of the ground it lies on: black in the title strip, the panel's colour for the two captions.
    EXPECT_TRUE (textDrawnAt (image, { "Swayla", titleFace(),
                                       juce::Colour (0xffeeeeee), 130, 22, juce::Justification::centred }, black));
    EXPECT_TRUE (textDrawnAt (image, { "TM", juce::Font (10.0f), juce::Colour (0xffc0c0c0), 185, 15,
                                       juce::Justification::centred }, black));
    EXPECT_TRUE (textDrawnAt (image, { "Haas Effect Pan", juce::Font (18.0f), juce::Colours::white, 130, 63,
                                       juce::Justification::centred }, juce::Colour (panel), 1));
    EXPECT_TRUE (textDrawnAt (image, { "Volume", juce::Font (18.0f), juce::Colours::white, 130, 340,
                                       juce::Justification::centred }, juce::Colour (panel), 0));
}

TEST_F (SwaylaEditor, BottomStripAndTrackNameFollowTheHostTrack)
{
    struct Case { const char* what; juce::uint32 colour; juce::uint32 nameColour; juce::uint32 stripPixel; };
    // A colour of 0 is fully transparent, so the strip leaves the background visible and the name
    // is white. Otherwise the name contrasts with the strip: white on the dark track, black on the
    // light one.
    const Case cases[] = {
        { "no colour from the host", 0x00000000, 0xffffffff, background },
        { "a dark track",            0xff2f5f8f, 0xffffffff, 0xff2f5f8f },
        { "a light track",           0xfff0f0a0, 0xff000000, 0xfff0f0a0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The editor is opened before the track is reported, so the change must reach an open
        // window. It is destroyed at the end of each round, which lets the next round open a new
        // one.
        auto editor = openEditor();
        processor.updateTrackProperties (track ("Lead Vox", juce::Colour (c.colour)));

        EXPECT_EQ (editor->trackName, "Lead Vox");
        EXPECT_EQ (editor->trackColour.getARGB(), c.colour);

        const auto image = snapshot (*editor);
        // The two points lie near opposite corners of the strip, clear of the centred name.
        EXPECT_TRUE (pixelIs (image, 3, 377, juce::Colour (c.stripPixel)));
        EXPECT_TRUE (pixelIs (image, 257, 362, juce::Colour (c.stripPixel)));
        EXPECT_TRUE (textDrawnAt (image, { "Lead Vox", juce::Font (20.0f, juce::Font::bold), juce::Colour (c.nameColour),
                                           130, 376, juce::Justification::centred },
                                  juce::Colour (c.stripPixel), 0));
    }

    // A window opened later shows the last track the host reported.
    auto later = openEditor();
    EXPECT_EQ (later->trackName, "Lead Vox");
    // The colour is that of the light track, the last case of the loop above.
    EXPECT_TRUE (pixelIs (snapshot (*later), 3, 377, juce::Colour (0xfff0f0a0)));
}

TEST_F (SwaylaEditor, PanelFollowsTheWindowSizeButTheStripKeepsTheEditorSize)
{
    auto editor = openEditor();
    processor.updateTrackProperties (track ("Bus", juce::Colour (0xff8b0000)));
    // A window the user cannot resize still takes a size set from code, and the controls are laid
    // out again within this call.
    editor->setSize (300, 420);

    const auto image = snapshot (*editor);
    EXPECT_TRUE (pixelIs (image, 265, 300, juce::Colour (panel)));      // 30 + 300 - 60 = 270 wide
    EXPECT_TRUE (pixelIs (image, 250, 385, juce::Colour (panel)));      // 40 + 420 - 70 = 390 high
    EXPECT_TRUE (pixelIs (image, 250, 395, juce::Colour (background)));
    EXPECT_TRUE (pixelIs (image, 280, 300, juce::Colour (background)));
    // This point lies inside the enlarged panel as well, so it also shows that the strip is
    // painted over the panel.
    EXPECT_TRUE (pixelIs (image, 100, 370, juce::Colour (0xff8b0000))); // the strip: 0..260, 360..380
    // At x = 265 the strip has ended at 260 but the panel runs on to 270; the next point does the
    // same downwards, between 380 and 390.
    EXPECT_TRUE (pixelIs (image, 265, 370, juce::Colour (panel)));
    EXPECT_TRUE (pixelIs (image, 100, 385, juce::Colour (panel)));
    // The fader is centred in the new width: half of 300 less half of its own 56, which is 122.
    EXPECT_EQ (editor->volumeFader.getX(), 150 - 28);
}

} // namespace velmora::test
