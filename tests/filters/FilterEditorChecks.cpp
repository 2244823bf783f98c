/*
 * Walks through a table of expected values and compares each row with an open filter editor: where
 * controls sit, what they say, how they are tied to parameters and what is painted. The checks
 * take what differs between products from the table and keep the shared numbers, such as the
 * height of 280, in the code. Pixel checks work on a snapshot taken after the state has been set
 * up. The track strip check is given a function that opens editors, because it needs several, one
 * after another. Failures carry the name of the row, so a message points to the control concerned.
 */
#include "FilterEditorChecks.h"

#include "controls/SliderLookAndFeel.h"
#include "support/MessagePump.h"
#include "support/TestFonts.h"

namespace velmora::test
{

namespace
{
    juce::Image snapshot (juce::Component& editor)
    {
        // At a scale of 1.0 one pixel is one unit of the layout, so the coordinates in the tables
        // can be used as they stand.
        return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    }
}

// Only the width and the rows come from the table. The height, the control sizes and the colours
// are fixed here, so changing one of them affects each product that uses this check.
void expectLayout (FilterEditor& editor, const FilterEditorExpectations& expected)
{
    EXPECT_EQ (editor.getWidth(), expected.width);
    EXPECT_EQ (editor.getHeight(), 280);
    EXPECT_EQ (editor.editorWidth, expected.width);
    EXPECT_EQ (editor.editorHeight, 280);
    EXPECT_FALSE (editor.isResizable());
    EXPECT_TRUE (editor.isOpaque());
    EXPECT_EQ (editor.titleArea, juce::Rectangle<int> (0, 0, expected.width, 30));
    EXPECT_EQ (editor.contentArea, juce::Rectangle<int> (0, 30, expected.width, 250));
    EXPECT_EQ (editor.knobSize, juce::Rectangle<int> (0, 0, 60, 60));
    EXPECT_EQ (editor.buttonSize, juce::Rectangle<int> (0, 0, 66, 20));
    EXPECT_EQ (editor.faderSize, juce::Rectangle<int> (0, 0, 56, 200));
    EXPECT_EQ (editor.backgroundColour.getARGB(), filterBackground);
    EXPECT_EQ (editor.panelColour().getARGB(), filterPanel);
    EXPECT_EQ (editor.captionColour().getARGB(), 0xffffffffu);
    // Holds while an editor is open, so the caller must keep it alive during the check.
    EXPECT_NE (dynamic_cast<SliderLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

    for (const auto& row : expected.placed)
    {
        // A fatal failure ends this function but not the calling test, so the remaining rows go
        // unchecked.
        ASSERT_NE (row.component, nullptr) << row.what;
        EXPECT_EQ (row.component->getBounds(), row.bounds) << row.what;
        EXPECT_TRUE (row.component->isVisible()) << row.what;
        EXPECT_EQ (row.component->getParentComponent(), &editor) << row.what;
    }

    // Each knob's title stands right above it.
    for (const auto& knob : expected.knobs)
    {
        // The title is a child of the editor, not of the knob, so both have bounds in the same
        // coordinates and can be compared directly. A knob at y 95 needs a title that ends at 95.
        EXPECT_EQ (knob.knob->titleLabel.getParentComponent(), &editor) << knob.what;
        EXPECT_EQ (knob.knob->titleLabel.getBottom(), knob.knob->getY()) << knob.what;
        EXPECT_EQ (knob.knob->titleLabel.getX(), knob.knob->getX()) << knob.what;
    }
}

void expectControlTexts (const FilterEditorExpectations& expected)
{
    for (const auto& knob : expected.knobs)
    {
        EXPECT_EQ (knob.knob->titleLabel.getText(), knob.title) << knob.what;
        EXPECT_EQ (knob.knob->getTooltip(), knob.tooltip) << knob.what;
        EXPECT_EQ (knob.knob->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag) << knob.what;
        EXPECT_EQ (knob.knob->getTextBoxPosition(), juce::Slider::TextBoxBelow) << knob.what;
    }

    for (const auto& fader : expected.faders)
    {
        EXPECT_EQ (fader.fader->getTooltip(), fader.tooltip) << fader.what;
        EXPECT_EQ (fader.fader->getSliderStyle(), juce::Slider::LinearVertical) << fader.what;
        EXPECT_EQ (fader.fader->getTextBoxPosition(), juce::Slider::TextBoxAbove) << fader.what;
        // The value box is as wide as the fader itself, 56.
        EXPECT_EQ (fader.fader->getTextBoxWidth(), 56) << fader.what;
        EXPECT_EQ (fader.fader->getTextBoxHeight(), 20) << fader.what;
    }

    for (const auto& button : expected.switches)
        EXPECT_EQ (button.button->getTooltip(), button.tooltip) << button.what;
}

// The editor must be open on this same processor. Parameters end up moved: sliders stay at a
// quarter of their travel, while switches return to their defaults.
void expectAttachmentsBothWays (juce::AudioProcessor& processor, const FilterEditorExpectations& expected)
{
    // Checks the starting value, then host to slider, then slider to host. moveTo must differ from
    // the default, or the second step would pass without the slider having moved.
    auto sliderBothWays = [&] (const char* what, juce::Slider& slider, const char* id, float moveTo)
    {
        SCOPED_TRACE (what);
        auto& parameter = HostDriver::parameter (processor, id);
        // The default is kept as a position from 0 to 1, so it is converted to the parameter's own
        // units before it is compared with the slider.
        EXPECT_FLOAT_EQ ((float) slider.getValue(), parameter.convertFrom0to1 (parameter.getDefaultValue()));

        HostDriver::setParameter (processor, id, moveTo);
        EXPECT_FLOAT_EQ ((float) slider.getValue(), HostDriver::getParameter (processor, id));

        // A quarter of the travel is a valid value whatever the parameter's range, so no further
        // number is needed in the table.
        const auto back = parameter.convertFrom0to1 (0.25f);
        // The synchronous notification reaches the attachment before setValue returns, so the
        // parameter can be read on the next line.
        slider.setValue (back, juce::sendNotificationSync);
        EXPECT_NEAR (HostDriver::getParameter (processor, id), back, 1.0e-6f);
    };

    for (const auto& knob : expected.knobs)
        sliderBothWays (knob.what, *knob.knob, knob.parameterId, knob.moveTo);

    for (const auto& fader : expected.faders)
        sliderBothWays (fader.what, *fader.fader, fader.parameterId, fader.moveTo);

    for (const auto& s : expected.switches)
    {
        SCOPED_TRACE (s.what);
        auto& button = *s.button;
        EXPECT_EQ (button.getToggleState(), s.onByDefault);
        EXPECT_EQ (button.getButtonText(), s.onByDefault ? s.onText : s.offText);

        // JUCE posts the click as a message instead of acting on it at once, so the queue has to
        // be emptied before the result is read.
        button.triggerClick();
        deliverPendingMessages();
        // The click turns the switch away from its default. Bandwick's low-pass starts off with
        // the text Disabled; the click must set its parameter to 1 and the text to Enabled, and
        // the host's 0 below must bring Disabled back.
        EXPECT_EQ (HostDriver::getParameter (processor, s.parameterId), s.onByDefault ? 0.0f : 1.0f);
        EXPECT_EQ (button.getButtonText(), s.onByDefault ? s.offText : s.onText);

        HostDriver::setParameter (processor, s.parameterId, s.onByDefault ? 1.0f : 0.0f);
        EXPECT_EQ (button.getToggleState(), s.onByDefault);
        EXPECT_EQ (button.getButtonText(), s.onByDefault ? s.onText : s.offText);
    }
}

void expectPaintSteps (FilterEditor& editor, const FilterEditorExpectations& expected)
{
    const auto image = snapshot (editor);
    const juce::Colour black (0xff000000), name (0xffeeeeee), trademark (0xffc0c0c0);

    for (const auto& p : expected.probes)
        EXPECT_TRUE (pixelIs (image, p.x, p.y, juce::Colour (p.argb))) << p.what;

    EXPECT_TRUE (pixelIs (image, 2, 2, black));
    // Near the bottom of the 30 high title bar, left of the information button and below it.
    EXPECT_TRUE (pixelIs (image, expected.width - 30, 28, black));

    const auto centre = expected.width / 2;
    // The name and the trademark share one area, so they are checked together. The area stops 22
    // short of the right edge to leave out the information button: at 280 wide it ends at 258 and
    // the button begins at 260.
    EXPECT_TRUE (textsDrawnAt (image,
                               { { expected.productName, titleFace(), name,
                                   centre, 22, juce::Justification::centred },
                                 { "TM", juce::Font (10.0f), trademark, expected.trademarkX, 15, juce::Justification::centred } },
                               black, 1, 0, { 0, 0, expected.width - 22, 30 }));

    for (const auto& caption : expected.captions)
        EXPECT_TRUE (textDrawnAt (image, { caption.text, juce::Font (13.0f), juce::Colours::white, caption.x, 47,
                                           juce::Justification::centred },
                                  caption.under, 1, 0, { 0, 37, expected.width, 13 }))
            << caption.text;
}

void expectTrackStrip (juce::AudioProcessor& processor, const std::function<std::unique_ptr<FilterEditor>()>& open,
                       int width)
{
    struct Case { const char* what; juce::uint32 colour, nameColour, strip; };
    // The name is expected in white on a dark strip and in black on a light one. The fully
    // transparent colour stands for a host that gives none, and the strip then looks like the
    // background.
    const Case cases[] = {
        { "no colour from the host", 0x00000000, 0xffffffff, filterBackground },
        { "a dark track",            0xff2f5f8f, 0xffffffff, 0xff2f5f8f },
        { "a light track",           0xfff0f0a0, 0xff000000, 0xfff0f0a0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Local to the loop body, so each editor is closed before the next one is opened.
        auto editor = open();
        juce::AudioProcessor::TrackProperties track;
        track.name = "Lead Vox";
        track.colour = juce::Colour (c.colour);
        // Sent after the editor has opened, so the check covers an open window picking up a
        // change.
        processor.updateTrackProperties (track);

        EXPECT_EQ (editor->trackName, "Lead Vox");
        EXPECT_EQ (editor->trackColour.getARGB(), c.colour);

        const auto image = snapshot (*editor);
        // The strip covers the rows from 260 to 279. Two probes lie inside it near opposite
        // corners, and the one at 258 lies just above it.
        EXPECT_TRUE (pixelIs (image, 2, 277, juce::Colour (c.strip)));
        EXPECT_TRUE (pixelIs (image, width - 2, 261, juce::Colour (c.strip)));
        EXPECT_TRUE (pixelIs (image, 2, 258, juce::Colour (filterBackground)));
        EXPECT_TRUE (textDrawnAt (image, { "Lead Vox", juce::Font (20.0f, juce::Font::bold), juce::Colour (c.nameColour),
                                           width / 2, 276, juce::Justification::centred },
                                  juce::Colour (c.strip), 0, 0, { 0, 260, width, 20 }));
    }

    // An empty name draws nothing on the strip.
    auto editor = open();
    juce::AudioProcessor::TrackProperties unnamed;
    unnamed.colour = juce::Colour (0xff2f5f8f);
    processor.updateTrackProperties (unnamed);
    const auto image = snapshot (*editor);

    // Samples each third pixel in both directions, 94 by 7 points at a width of 280. The assertion
    // stops at the first wrong pixel, so a drawn name does not produce hundreds of messages.
    for (int x = 0; x < width; x += 3)
        for (int y = 261; y < 280; y += 3)
            ASSERT_TRUE (pixelIs (image, x, y, juce::Colour (0xff2f5f8f))) << x << ", " << y;
}

} // namespace velmora::test
