/*
 * Tests Pekko's editor against one table of expected positions, texts, parameter values and
 * painted pixels. The fixture prepares a processor, and a test then opens an editor on it. The
 * layout, text, parameter and painting tests build the table from that open editor and pass it to
 * shared checks. The track strip and resizing tests work without the table, by changing what the
 * host reports or the size of the window.
 */
#include "FilterEditorChecks.h"
#include "PekkoAudioProcessorEditor.h"

namespace velmora::test
{

class PekkoEditor : public ::testing::Test
{
protected:
    // A failed assertion here ends the test before its body runs, so no editor is opened on a
    // processor that could not be prepared.
    void SetUp() override    { ASSERT_TRUE (HostDriver::prepare (processor, 2)); }

    // The track strip check is given a factory of base class pointers. Ownership passes on through
    // release(), so the caller destroys the editor.
    std::unique_ptr<FilterEditor> openBase()    { return std::unique_ptr<FilterEditor> (open().release()); }

    // The caller owns the editor. Keep it in a local of the test: it refers to the processor's
    // valueTreeState, and locals are destroyed before the fixture's processor. The result is null
    // if the processor makes an editor of another type, which the layout test asserts against
    // before it uses the pointer.
    std::unique_ptr<PekkoAudioProcessorEditor> open()
    {
        return std::unique_ptr<PekkoAudioProcessorEditor> (
            dynamic_cast<PekkoAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    }

    // The table holds pointers into the editor it is given, so it must not outlive that editor.
    static FilterEditorExpectations expectationsFor (PekkoAudioProcessorEditor& e)
    {
        using P = PekkoAudioProcessor;
        const juce::Colour background (filterBackground), panel (filterPanel);

        // The high band repeats the low band 170 pixels to the right: its fader moves from 192 to
        // 362, its knobs from 110 to 280 and its title from 220 to 390. Move both bands together,
        // with the pixel probes that lie close on either side of the panel edges. The parameter
        // values all differ from the defaults. 0.25 kHz fits only the low band's range and 1.25
        // kHz only the high band's, so a knob tied to the wrong band shows up.
        return {
            440, "Pekko", 245,
            {
                { "trim",               &e.trimFader,              { 22, 50, 56, 200 } },
                { "low level",          &e.lowLevelFader,          { 192, 50, 56, 200 } },
                { "high level",         &e.highLevelFader,         { 362, 50, 56, 200 } },
                { "low frequency",      &e.lowFrequencyKnob,       { 110, 95, 60, 60 } },
                { "high frequency",     &e.highFrequencyKnob,      { 280, 95, 60, 60 } },
                { "low Q",              &e.lowQKnob,               { 110, 185, 60, 60 } },
                { "high Q",             &e.highQKnob,              { 280, 185, 60, 60 } },
                { "low mode",           &e.lowModeButton,          { 107, 45, 66, 20 } },
                { "high mode",          &e.highModeButton,         { 277, 45, 66, 20 } },
                { "information button", e.informationButton.get(), { 420, 5, 18, 20 } },
            },
            {
                { "low frequency",  &e.lowFrequencyKnob,  "Peak kHz", "Sets the peak frequency in kilohertz.\nDefault is 500hz (0.500).", P::peakHzLowId, 0.25f },
                { "high frequency", &e.highFrequencyKnob, "Peak kHz", "Sets the peak frequency in kilohertz.\nDefault is 1000hz (1.0).", P::peakHzHighId, 1.25f },
                { "low Q",          &e.lowQKnob,          "Peak Q",   "Sets the Q of the peak filter.\nDefault is 0.707.", P::peakQLowId, 4.0f },
                { "high Q",         &e.highQKnob,         "Peak Q",   "Sets the Q of the peak filter.\nDefault is 0.707.", P::peakQHighId, 9.0f },
            },
            {
                { "trim",       &e.trimFader,      "Adjusts level from -12dB to +12dB.", P::trimId, 2.0f },
                { "low level",  &e.lowLevelFader,  "Adjusts peak or dip level from -12dB to +0dB.", P::peakLowId, 0.5f },
                { "high level", &e.highLevelFader, "Adjusts peak or dip level from -12dB to +0dB.", P::peakHighId, 0.3f },
            },
            {
                { "low mode",  &e.lowModeButton,  "Mix", "Sweep", "Enables Mix or Sweep modes of the peak filter.\nDefault is Mix mode.", P::mixSweepLowId, true },
                { "high mode", &e.highModeButton, "Mix", "Sweep", "Enables Mix or Sweep modes of the peak filter.\nDefault is Mix mode.", P::mixSweepHighId, true },
            },
            {
                { "trim outline, left edge",          10, 150,  filterPanel },
                { "trim outline, right edge",         89, 150,  filterPanel },
                { "trim outline, top edge",           80, 35,   filterPanel },
                { "trim outline, bottom edge",        50, 255,  filterPanel },
                { "inside the outline",               15, 150,  filterBackground },
                { "inside the outline, right",        84, 150,  filterBackground },
                { "between outline and low panel",    95, 150,  filterBackground },
                { "low panel, between knob and fader", 180, 170, filterPanel },
                { "low panel, bottom left",           103, 252, filterPanel },
                { "low panel, top right",             257, 40,  filterPanel },
                { "between the band panels",          265, 150, filterBackground },
                { "high panel, right of the fader",   424, 150, filterPanel },
                { "right of the high panel",          434, 150, filterBackground },
                { "below the panels",                 220, 258, filterBackground },
                { "no track: the strip is not seen",  5, 270,   filterBackground },
            },
            { { "Trim", 48, background }, { "Pekko Low", 220, panel }, { "Pekko High", 390, panel } },
        };
    }

    PekkoAudioProcessor processor;
};

TEST_F (PekkoEditor, PlacesItsControlsByTheLayout)
{
    auto editor = open();
    ASSERT_NE (editor, nullptr);
    // Addresses are compared, so an editor working on an equal copy of the state would fail.
    EXPECT_EQ (&editor->audioProcessor, &processor);
    EXPECT_EQ (&editor->valueTreeState, &processor.valueTreeState);
    expectLayout (*editor, expectationsFor (*editor));
}

TEST_F (PekkoEditor, ControlsCarryTheirTitlesAndTooltips)
{
    auto editor = open();
    expectControlTexts (expectationsFor (*editor));
    EXPECT_EQ (editor->informationButton->getButtonText(), "I");
    // The line break belongs to the check: without it, "V1.4.2" would also match a longer number
    // such as V1.4.21.
    EXPECT_TRUE (editor->informationButton->getInformationText().contains ("V1.4.2\r\n"));
}

TEST_F (PekkoEditor, ControlsFollowAndSetTheirParameters)
{
    auto editor = open();
    expectAttachmentsBothWays (processor, expectationsFor (*editor));
}

TEST_F (PekkoEditor, PaintsTheFilterEditorPattern)
{
    auto editor = open();
    expectPaintSteps (*editor, expectationsFor (*editor));
}

TEST_F (PekkoEditor, BottomStripAndTrackNameFollowTheHostTrack)
{
    expectTrackStrip (processor, [this] { return openBase(); }, 440);
}

TEST_F (PekkoEditor, PanelsFollowTheWindowHeightButTheStripKeepsTheEditorSize)
{
    auto editor = open();
    juce::AudioProcessor::TrackProperties track;
    track.colour = juce::Colour (0xff8b0000);
    // The track colour arrives while the editor is already open, so the editor has to take up the
    // change rather than read it at construction.
    processor.updateTrackProperties (track);
    // Only the height differs from the usual layout, so the horizontal positions in the table
    // still hold.
    editor->setSize (440, 340);

    // Draws into an image without a window on screen. At scale 1.0 a pixel in the image has the
    // same coordinates as in the editor.
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    EXPECT_TRUE (pixelIs (image, 180, 300, juce::Colour (filterPanel)));        // 35 + 340 - 60 = 315 down
    EXPECT_TRUE (pixelIs (image, 180, 318, juce::Colour (filterBackground)));
    EXPECT_TRUE (pixelIs (image, 5, 270, juce::Colour (0xff8b0000)));           // the strip stays at 260..280
    // Below the strip, at 285, the high band's panel shows again, because it now reaches down to
    // 315.
    EXPECT_TRUE (pixelIs (image, 300, 285, juce::Colour (filterPanel)));
}

} // namespace velmora::test
