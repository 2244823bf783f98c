#include "DynamicsEditorRows.h"

#include "controls/MakerDetails.h"
#include "support/HostDriver.h"
#include "support/PixelChecks.h"
#include "support/DynamicsTimer.h"

namespace velmora::test
{

void PrintTo (const DynamicsEditorRow& row, std::ostream* os)
{
    *os << row.product;
}

std::string productName (const ::testing::TestParamInfo<DynamicsEditorRow>& info)
{
    return info.param.product;
}

void DynamicsEditorTest::SetUp()
{
    processor = row().createProcessor();
    ASSERT_TRUE (prepareWithTimerByHand (*processor));
}

std::unique_ptr<DynamicsEditor> DynamicsEditorTest::openEditor()
{
    return std::unique_ptr<DynamicsEditor> (dynamic_cast<DynamicsEditor*> (processor->createEditorIfNeeded()));
}

namespace
{
    void settle()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    juce::Font titleFont()      { return juce::Font (25.0f, juce::Font::bold | juce::Font::italic); }
    juce::Font captionFont()    { return juce::Font (11.0f, juce::Font::bold); }
    juce::Font layoutFont()     { return juce::Font (18.0f, juce::Font::bold); }
    juce::Font trackFont()      { return juce::Font (20.0f, juce::Font::bold); }
}

//==============================================================================
TEST_P (DynamicsEditorTest, IsTheProductsOwnFixedSizeWindow)
{
    auto editor = openEditor();
    ASSERT_NE (editor, nullptr) << "createEditor gives a dynamics editor";
    EXPECT_TRUE (row().isProductsEditor (*editor));
    EXPECT_EQ (editor->getWidth(), row().width);
    EXPECT_EQ (editor->getHeight(), 420);
    EXPECT_FALSE (editor->isResizable());
    EXPECT_TRUE (editor->isOpaque());
    EXPECT_EQ (editor->titleArea, juce::Rectangle<int> (0, 0, row().width, 30));
    EXPECT_EQ (editor->contentArea, juce::Rectangle<int> (0, 30, row().width, 390));
}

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

        EXPECT_TRUE (std::any_of (row().children.begin(), row().children.end(),
                                  [&] (const auto& c) { return c.child (*editor) == child; }))
            << "a child outside the layout table at " << child->getBounds().toString();
    }
}

TEST_P (DynamicsEditorTest, KnobsAndFadersAreAttachedToTheirParameters)
{
    auto editor = openEditor();

    for (const auto& k : row().knobs)
    {
        auto& knob = k.slider (*editor);
        EXPECT_EQ (knob.getTooltip(), k.tooltip) << k.title;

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

        EXPECT_EQ (titles, juce::StringArray (k.title)) << k.title;

        HostDriver::setParameter (*processor, k.parameterId, k.value);
        EXPECT_NEAR (knob.getValue(), k.value, 1.0e-4) << k.title;
        EXPECT_EQ (knob.getTextFromValue (knob.getValue()), k.valueText) << k.title;

        // And a turn of the knob is a parameter change.
        knob.setValue (knob.getMinimum(), juce::sendNotificationSync);
        EXPECT_NEAR (HostDriver::getParameter (*processor, k.parameterId), knob.getMinimum(), 1.0e-4) << k.title;
    }

    HostDriver::setParameter (*processor, DynamicsFrame::outputGainId, 2.0f);
    EXPECT_NEAR (editor->outputFader.getValue(), 2.0, 1.0e-3);
    editor->inputFader.setValue (0.5, juce::sendNotificationSync);
    EXPECT_NEAR (HostDriver::getParameter (*processor, DynamicsFrame::inputGainId), 0.5f, 1.0e-3f);

    EXPECT_EQ (editor->inputFader.getTooltip(), "Adjust input gain in the range of -12db to +12db");
    EXPECT_EQ (editor->outputFader.getTooltip(), "Adjust output gain in the range of -12db to +12db");
}

TEST_P (DynamicsEditorTest, HelpAndInformationNameTheProduct)
{
    auto editor = openEditor();

    const auto host = maker::helpHost();
    EXPECT_EQ (editor->helpButton->getAddress(), host.isEmpty() ? juce::String() : host + row().helpPath);
    EXPECT_TRUE (editor->informationButton->getInformationText().startsWith (juce::String ("??? V") + row().version + "\r\n"))
        << editor->informationButton->getInformationText();
}

TEST_P (DynamicsEditorTest, PanelColoursAreDerivedFromTheBackground)
{
    const auto& r = row();
    auto editor = openEditor();
    const auto image = render (*editor);
    const auto cx = centreX(), w = r.width;

    struct Probe { const char* what; int x, y; juce::uint32 argb; };
    const Probe probes[] = {
        { "title strip, left of the title",  cx - 100, 15,  0xff000000 },
        { "title strip, right of the title", w - 80,  25,  0xff000000 },
        { "background, left margin",         10,  200,    r.background },
        { "background under the title",      90,  33,     r.background },
        { "outer panel",                     110, 240,    r.panel },
        { "inner panel under the knobs",     105, 338,    r.innerPanel },
        { "strip left of the meter",         cx - 45, 150, r.innerPanel },
        { "strip right of the meter",        cx + 45, 150, r.innerPanel },
        { "bevel, outer top edge",           cx, 48,      r.bevelTopLeft },
        { "bevel, outer bottom edge",        cx, 225,     r.bevelBottomRight },
        { "bottom strip with no track",      5, 410,      r.background },
        { "bottom strip, right",             w - 5, 402,  r.background },
    };

    for (const auto& p : probes)
        EXPECT_TRUE (pixelIs (image, p.x, p.y, juce::Colour (p.argb))) << p.what;

    // The bevel's sides: its edge colours at three quarters over the panel.
    const auto panel = juce::Colour (r.panel);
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

    EXPECT_TRUE (textsAreDrawn (image, { { processor->getName(), titleFont(), juce::Colour (0xffeeeeee), cx, 22 },
                                         { "TM", juce::Font (10.0f), juce::Colour (0xffc0c0c0), r.trademarkX, 15 } },
                                juce::Colours::black));

    EXPECT_TRUE (textsAreDrawn (image, { { r.caption, captionFont(), text, cx, 45 } }, juce::Colour (r.panel)));

    // Each scale label twice, on the strips beside the meter.
    for (const auto& label : r.scale)
        for (const auto x : { cx - 40, cx + 40 })
            EXPECT_TRUE (textDrawnAt (image, DrawnText (label.text, captionFont(), text, x, label.baseline),
                                      juce::Colour (r.innerPanel), 0, 0, { x - 12, 52, 24, 170 }))
                << label.text << " at " << x;

    EXPECT_TRUE (textsAreDrawn (image, { { "Stereo", layoutFont(), text, 50, 45 },
                                         { "Stereo", layoutFont(), text, r.width - 50, 45 } },
                                juce::Colour (r.background)));
    EXPECT_TRUE (textsAreDrawn (image, { { "In", juce::Font (15.0f), text, r.inX, 395 },
                                         { "Out", juce::Font (15.0f), text, r.outX, 395 } },
                                juce::Colour (r.background)));
}

TEST_P (DynamicsEditorTest, BottomStripFollowsTheHostTrack)
{
    const auto& r = row();
    auto editor = openEditor();
    const auto cx = centreX();

    auto image = render (*editor);
    EXPECT_TRUE (pixelIs (image, 5, 410, juce::Colour (r.background))) << "no track yet";
    EXPECT_EQ (editor->trackName, "");

    struct Case { const char* name; juce::uint32 colour, nameColour, strip; };

    for (const auto& c : { Case { "Lead Vox", 0xff8b0000, 0xffffffff, 0xff8b0000 },
                           Case { "Overheads", 0xfff0f0a0, 0xff000000, 0xfff0f0a0 },
                           Case { "Bass", 0x00000000, r.trackNameWithoutTrackColour, r.background } })
    {
        juce::AudioProcessor::TrackProperties track;
        track.name = c.name;
        track.colour = juce::Colour (c.colour);
        processor->updateTrackProperties (track);

        EXPECT_EQ (editor->trackName, c.name);
        image = render (*editor);
        EXPECT_TRUE (pixelIs (image, 5, 410, juce::Colour (c.strip))) << c.name;
        EXPECT_TRUE (pixelIs (image, r.width - 5, 402, juce::Colour (c.strip))) << c.name;
        EXPECT_TRUE (textsAreDrawn (image, { { c.name, trackFont(), juce::Colour (c.nameColour), cx, 416 } },
                                    juce::Colour (c.strip))) << c.name;
    }

    // A window opened afterwards shows the same track.
    editor.reset();
    auto later = openEditor();
    EXPECT_EQ (later->trackName, "Bass");
}

TEST_P (DynamicsEditorTest, ModeButtonAndModeParameterFollowEachOther)
{
    auto editor = openEditor();
    auto& button = editor->modeButton;
    EXPECT_EQ (button.getTooltip(), "Selects RMS average or Peak average processing.");

    // The button opens showing the product's default detection.
    const auto startsInPeak = HostDriver::getParameter (*processor, DynamicsFrame::modeId) >= 0.5f;
    EXPECT_EQ (button.getToggleState(), startsInPeak);
    EXPECT_EQ (button.getButtonText(), startsInPeak ? "Peak Avg" : "RMS Avg");

    HostDriver::setParameter (*processor, DynamicsFrame::modeId, 0.0f);
    EXPECT_EQ (button.getButtonText(), "RMS Avg");

    button.triggerClick();
    settle();
    EXPECT_EQ (HostDriver::getParameter (*processor, DynamicsFrame::modeId), 1.0f);
    EXPECT_EQ (button.getButtonText(), "Peak Avg");

    button.triggerClick();
    settle();
    EXPECT_EQ (HostDriver::getParameter (*processor, DynamicsFrame::modeId), 0.0f);
    EXPECT_EQ (button.getButtonText(), "RMS Avg");

    // Automation moves the button.
    HostDriver::setParameter (*processor, DynamicsFrame::modeId, 1.0f);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (button.getButtonText(), "Peak Avg");
    HostDriver::setParameter (*processor, DynamicsFrame::modeId, 0.0f);
    EXPECT_EQ (button.getButtonText(), "RMS Avg");
}

TEST_P (DynamicsEditorTest, LayoutNamesFollowTheChannelCounts)
{
    const auto& r = row();
    const auto background = juce::Colour (r.background), text = juce::Colour (r.textColour);

    ASSERT_TRUE (prepareWithTimerByHand (*processor, 1));
    auto editor = openEditor();
    EXPECT_EQ (editor->layoutName (true), "Mono");
    EXPECT_EQ (editor->layoutName (false), "Mono");
    EXPECT_TRUE (textsAreDrawn (render (*editor), { { "Mono", layoutFont(), text, 50, 45 },
                                                    { "Mono", layoutFont(), text, r.width - 50, 45 } }, background));

    // The host changes the layout while the window is open.
    ASSERT_TRUE (prepareWithTimerByHand (*processor, 2));
    const auto shown = r.layoutNamesFromOpening ? "Mono" : "Stereo";
    EXPECT_EQ (editor->layoutName (true), shown);
    EXPECT_TRUE (textsAreDrawn (render (*editor), { { shown, layoutFont(), text, 50, 45 },
                                                    { shown, layoutFont(), text, r.width - 50, 45 } }, background));

    editor.reset();
    EXPECT_EQ (openEditor()->layoutName (false), "Stereo") << "a new window";
}

TEST_P (DynamicsEditorTest, CentralMeterMovesWithThePublishedGain)
{
    auto editor = openEditor();
    EXPECT_EQ (row().meterShows (*editor), 1.0);

    for (int block = 0; block < 20; ++block)
    {
        auto buffer = makeSine<float> (2, 512, 0.98, 7000.0, 48000.0, block * 512);
        HostDriver::process (*processor, buffer);
    }

    const auto published = processor->meterGain.get();
    ASSERT_NE (published, 1.0) << "the signal changes the gain";

    juce::MessageManager::getInstance()->runDispatchLoopUntil (120);
    EXPECT_DOUBLE_EQ (row().meterShows (*editor), published);
}

} // namespace velmora::test
