#include "SiboAudioProcessorEditor.h"
#include "support/HostDriver.h"

#include <gtest/gtest.h>

namespace velmora::test
{

class SiboEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor.stopTimer();
        ASSERT_TRUE (HostDriver::prepare (processor));
    }

    std::unique_ptr<SiboAudioProcessorEditor> openEditor()
    {
        return std::unique_ptr<SiboAudioProcessorEditor> (
            dynamic_cast<SiboAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    }

    static juce::Image render (juce::Component& editor)
    {
        return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    }

    /** How many pixels of the area are (nearly) the given colour. */
    static int countPixels (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 24)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = image.getPixelAt (x, y);

                if (std::abs (p.getRed() - colour.getRed()) <= tolerance
                    && std::abs (p.getGreen() - colour.getGreen()) <= tolerance
                    && std::abs (p.getBlue() - colour.getBlue()) <= tolerance)
                    ++count;
            }

        return count;
    }

    SiboAudioProcessor processor;
};

TEST_F (SiboEditor, IsTheFixedSizeWindowMadeByCreateEditor)
{
    auto editor = openEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 380);
    EXPECT_EQ (editor->getHeight(), 420);
    EXPECT_FALSE (editor->isResizable());
    EXPECT_TRUE (editor->isOpaque());
}

TEST_F (SiboEditor, PlacesEveryChildByTheLayoutTable)
{
    auto editor = openEditor();
    auto& e = *editor;

    struct Row { const char* what; juce::Component* child; juce::Rectangle<int> bounds; };
    const Row rows[] = {
        { "input fader",          &e.inputFader,              { 22, 182, 56, 200 } },
        { "input meter",          e.inputMeter.get(),         { 22, 50, 56, 130 } },
        { "output fader",         &e.outputFader,             { 302, 182, 56, 200 } },
        { "output meter",         e.outputMeter.get(),        { 302, 50, 56, 130 } },
        { "gain-reduction meter", e.gainReductionMeter.get(), { 162, 52, 56, 170 } },
        { "high-pass knob",       &e.highPassKnob,            { 100, 275, 60, 60 } },
        { "threshold knob",       &e.thresholdKnob,           { 160, 275, 60, 60 } },
        { "depth knob",           &e.depthKnob,               { 220, 275, 60, 60 } },
        { "automation buttons",   e.automationButtons.get(),  { 112, 347, 156, 44 } },
        { "bypass button",        &e.bypassButton,            { 5, 5, 66, 20 } },
        { "mode button",          &e.modeButton,              { 157, 229, 66, 20 } },
        { "help button",          e.helpButton.get(),         { 337, 5, 18, 20 } },
        { "information button",   e.informationButton.get(),  { 357, 5, 18, 20 } },
    };

    for (const auto& row : rows)
    {
        ASSERT_NE (row.child, nullptr) << row.what;
        EXPECT_EQ (row.child->getBounds(), row.bounds) << row.what;
        EXPECT_TRUE (row.child->isVisible()) << row.what;
        EXPECT_EQ (row.child->getParentComponent(), &e) << row.what;
    }

    EXPECT_EQ (e.titleArea, juce::Rectangle<int> (0, 0, 380, 30));
    EXPECT_EQ (e.contentArea, juce::Rectangle<int> (0, 30, 380, 390));
}

TEST_F (SiboEditor, ControlsCarryTheirTextsAndParameters)
{
    auto editor = openEditor();

    EXPECT_EQ (editor->thresholdKnob.titleLabel.getText(), "Threshold");
    EXPECT_EQ (editor->thresholdKnob.getTooltip(), "Sets the threshold for de-essing.");
    EXPECT_EQ (editor->highPassKnob.titleLabel.getText(), "HiPass kHz");
    EXPECT_EQ (editor->highPassKnob.getTooltip(), "Sets the high pass frequency. Default is 4.5Khz (4.5).");
    EXPECT_EQ (editor->depthKnob.titleLabel.getText(), "Depth");
    EXPECT_EQ (editor->depthKnob.titleLabel.getParentComponent(), editor.get());
    EXPECT_EQ (editor->depthKnob.getTooltip(), "Sets the depth of the cut for plosives. Default is 3.0");
    EXPECT_EQ (editor->inputFader.getTooltip(), "Adjust input gain in the range of -12db to +12db");
    EXPECT_EQ (editor->outputFader.getTooltip(), "Adjust output gain in the range of -12db to +12db");
    EXPECT_EQ (editor->modeButton.getTooltip(), "Selects RMS average or Peak average processing.");
    EXPECT_TRUE (editor->helpButton->getAddress().endsWith ("/HelpManuals/Help-Sibo.cshtml"));

    // Attached: each control shows its parameter's value.
    HostDriver::setParameter (processor, "depth", 7.5f);
    HostDriver::setParameter (processor, "highpasshz", 6.0f);
    HostDriver::setParameter (processor, "outputgain", 2.0f);
    EXPECT_DOUBLE_EQ (editor->depthKnob.getValue(), 7.5);
    EXPECT_DOUBLE_EQ (editor->highPassKnob.getValue(), 6.0);
    EXPECT_NEAR (editor->outputFader.getValue(), 2.0, 1.0e-3);

    // And moves it: a fader drag is a parameter change.
    editor->inputFader.setValue (0.5, juce::sendNotificationSync);
    EXPECT_NEAR (HostDriver::getParameter (processor, "inputgain"), 0.5f, 1.0e-3f);
}

TEST_F (SiboEditor, PanelColoursAreDerivedFromTheBackground)
{
    const auto colours = DynamicsEditorColours::from (SiboAudioProcessorEditor::siboLook());

    EXPECT_EQ (colours.panel.getARGB(), 0xff939184u);
    EXPECT_EQ (colours.innerPanel.getARGB(), 0xff69675eu);
    EXPECT_EQ (colours.bevelTopLeft.getARGB(), 0xff4d4c45u);
    EXPECT_EQ (colours.bevelBottomRight.getARGB(), 0xffa8a79cu);
    EXPECT_EQ (colours.text.getARGB(), 0xff0a0a09u);
}

TEST_F (SiboEditor, PaintsTitlePanelsAndStripsWhereTheyBelong)
{
    auto editor = openEditor();
    const auto image = render (*editor);

    struct Probe { const char* what; int x, y; juce::uint32 argb; };
    const Probe probes[] = {
        { "title strip, left of the title",  90, 15,  0xff000000 },
        { "title strip, right of the title", 300, 25, 0xff000000 },
        { "background, left margin",         10, 200, 0xffcecbb9 },
        { "background under the title",      90, 33,  0xffcecbb9 },
        { "outer panel",                     110, 240, 0xff939184 },
        { "inner panel under the knobs",     105, 338, 0xff69675e },
        { "strip left of the meter",         145, 150, 0xff69675e },
        { "strip right of the meter",        235, 150, 0xff69675e },
        { "bevel, outer top edge",           190, 48,  0xff4d4c45 },
        { "bevel, outer bottom edge",        190, 225, 0xffa8a79c },
        { "bottom strip with no track",      5, 410,  0xffcecbb9 },
    };

    for (const auto& p : probes)
        EXPECT_EQ (image.getPixelAt (p.x, p.y).getARGB(), p.argb) << p.what;

    // The bevel's sides are its edge colours at three quarters over the panel.
    const auto colours = DynamicsEditorColours::from (SiboAudioProcessorEditor::siboLook());
    const auto leftSide = colours.panel.overlaidWith (colours.bevelTopLeft.withMultipliedAlpha (0.75f));
    const auto rightSide = colours.panel.overlaidWith (colours.bevelBottomRight.withMultipliedAlpha (0.75f));
    EXPECT_EQ (countPixels (image, { 136, 100, 1, 1 }, leftSide, 1), 1);
    EXPECT_EQ (countPixels (image, { 243, 150, 1, 1 }, rightSide, 1), 1);

    // The title and the captions are drawn: light pixels in the title, dark
    // text pixels over the meters and under the faders.
    EXPECT_GT (countPixels (image, { 160, 5, 60, 22 }, juce::Colour (0xffeeeeee)), 20);
    EXPECT_GT (countPixels (image, { 20, 30, 60, 18 }, juce::Colour (0xff0a0a09)), 10);
    EXPECT_GT (countPixels (image, { 40, 384, 22, 14 }, juce::Colour (0xff0a0a09)), 5);
}

TEST_F (SiboEditor, BottomStripFollowsTheHostTrack)
{
    auto editor = openEditor();

    juce::AudioProcessor::TrackProperties track;
    track.name = "Lead Vox";
    track.colour = juce::Colour (0xff8b0000);
    processor.updateTrackProperties (track);

    EXPECT_EQ (editor->trackName, "Lead Vox");
    EXPECT_EQ (editor->trackColour, juce::Colour (0xff8b0000));

    const auto image = render (*editor);
    EXPECT_EQ (image.getPixelAt (5, 410).getARGB(), 0xff8b0000u);
    EXPECT_EQ (image.getPixelAt (375, 402).getARGB(), 0xff8b0000u);
    EXPECT_GT (countPixels (image, { 100, 400, 180, 20 }, juce::Colours::white, 40), 20);

    // A window opened afterwards shows the same track.
    editor.reset();
    auto later = openEditor();
    EXPECT_EQ (later->trackName, "Lead Vox");
    EXPECT_EQ (render (*later).getPixelAt (5, 410).getARGB(), 0xff8b0000u);
}

TEST_F (SiboEditor, TrackNameOnALightTrackColourIsBlack)
{
    juce::AudioProcessor::TrackProperties track;
    track.name = "Overheads";
    track.colour = juce::Colour (0xfff0f0a0);
    processor.updateTrackProperties (track);

    auto editor = openEditor();
    const auto image = render (*editor);
    EXPECT_GT (countPixels (image, { 100, 400, 180, 20 }, juce::Colours::black, 40), 20);
    EXPECT_EQ (EditorFrame::trackNameColour (juce::Colour(), editor->backgroundColour), juce::Colours::black);
}

TEST_F (SiboEditor, LayoutNamesFollowTheChannelCounts)
{
    auto stereo = openEditor();
    EXPECT_EQ (stereo->layoutName (true), "Stereo");
    EXPECT_EQ (stereo->layoutName (false), "Stereo");
    stereo.reset();

    ASSERT_TRUE (HostDriver::prepare (processor, 1));
    auto mono = openEditor();
    EXPECT_EQ (mono->layoutName (true), "Mono");
    EXPECT_EQ (mono->layoutName (false), "Mono");

    const char* names[] = { "None", "Mono", "Stereo", "LCR", "Quad", "Srnd50", "Srnd51", "Srnd70", "Srnd71", "" };

    for (int count = 0; count < (int) std::size (names); ++count)
        EXPECT_EQ (EditorFrame::channelLayoutName (count), names[count]) << count;
}

TEST_F (SiboEditor, ModeButtonAndModeParameterFollowEachOther)
{
    auto editor = openEditor();
    auto& button = editor->modeButton;
    EXPECT_EQ (button.getButtonText(), "RMS Avg");

    // A click turns peak detection on.
    button.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (HostDriver::getParameter (processor, "mode"), 1.0f);
    EXPECT_EQ (button.getButtonText(), "Peak Avg");

    button.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (HostDriver::getParameter (processor, "mode"), 0.0f);
    EXPECT_EQ (button.getButtonText(), "RMS Avg");

    // Automation moves the button.
    HostDriver::setParameter (processor, "mode", 1.0f);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (button.getButtonText(), "Peak Avg");
    HostDriver::setParameter (processor, "mode", 0.0f);
    EXPECT_EQ (button.getButtonText(), "RMS Avg");
}

TEST_F (SiboEditor, TwoWindowsShareOneLookAndFeelAndGiveItBack)
{
    auto& defaultBefore = juce::LookAndFeel::getDefaultLookAndFeel();

    SiboAudioProcessor second;
    second.stopTimer();

    auto first = openEditor();
    auto& shared = juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_NE (&shared, &defaultBefore);

    std::unique_ptr<juce::AudioProcessorEditor> other (second.createEditorIfNeeded());
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &shared);
    EXPECT_EQ (&first->inputFader.getLookAndFeel(), &shared);

    first.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &shared);

    other.reset();
    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), &shared);
}

} // namespace velmora::test
