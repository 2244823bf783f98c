/*
 * Checks one filter editor against a table of bounds, texts, parameter ids and pixel colours.
 * expectationsFor builds the table from an open editor and the shared expect functions walk
 * through it, so a test is little more than opening the window and running one check. The table
 * holds raw pointers into that editor, which therefore has to stay open while the table is in use.
 * The last test leaves the table aside and resizes the window to see how the panels follow its
 * width.
 */
#include "BandwickAudioProcessorEditor.h"
#include "FilterEditorChecks.h"

namespace velmora::test
{

class BandwickEditor : public ::testing::Test
{
protected:
    void SetUp() override    { ASSERT_TRUE (HostDriver::prepare (processor, 2)); }

    // Passes ownership on as the base type, which is the type the callback of expectTrackStrip has
    // to return.
    std::unique_ptr<FilterEditor> openBase()    { return std::unique_ptr<FilterEditor> (open().release()); }

    // JUCE returns the editor that is already open if there is one, so a second call while the
    // first result is alive would give one editor two owners. Close the first before opening
    // another. The result is null if the editor is of another type.
    std::unique_ptr<BandwickAudioProcessorEditor> open()
    {
        return std::unique_ptr<BandwickAudioProcessorEditor> (
            dynamic_cast<BandwickAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    }

    static FilterEditorExpectations expectationsFor (BandwickAudioProcessorEditor& e)
    {
        using B = BandwickAudioProcessor;

        // The braces fill FilterEditorExpectations by position, so the groups must keep the order
        // of its fields. At 280 wide the panels are 80 wide and start at 10, 100 and 190. The
        // high-pass column is thus centred on 140, which the 60 wide knobs reach from 110 and the
        // 66 wide switch from 107. The low-pass column repeats this 90 further right.
        return {
            280, "Bandwick", 200,
            {
                { "trim",               &e.trimFader,              { 22, 50, 56, 200 } },
                { "high-pass Q",        &e.highPassQKnob,          { 110, 95, 60, 60 } },
                { "low-pass Q",         &e.lowPassQKnob,           { 200, 95, 60, 60 } },
                { "high-pass frequency", &e.highPassFrequencyKnob, { 110, 185, 60, 60 } },
                { "low-pass frequency", &e.lowPassFrequencyKnob,   { 200, 185, 60, 60 } },
                { "high-pass switch",   &e.highPassButton,         { 107, 45, 66, 20 } },
                { "low-pass switch",    &e.lowPassButton,          { 197, 45, 66, 20 } },
                { "information button", e.informationButton.get(), { 260, 5, 18, 20 } },
            },
            {
                { "high-pass frequency", &e.highPassFrequencyKnob, "HiPass kHz", "Sets the high pass frequency.\nDefault is 100hz (0.100).", B::highPassHzId, 0.3f },
                { "low-pass frequency",  &e.lowPassFrequencyKnob,  "LoPass Kkz", "Sets the low pass frequency.\nDefault is 20,000hz (20.0).", B::lowPassHzId, 5.0f },
                { "high-pass Q",         &e.highPassQKnob,         "HiPass Q",   "Sets the Q of the high pass filter.\nDefault is 1.0.", B::highPassQId, 2.0f },
                { "low-pass Q",          &e.lowPassQKnob,          "LoPass Q",   "Sets the Q of the low pass filter.\nDefault is 1.0.", B::lowPassQId, 3.0f },
            },
            {
                { "trim", &e.trimFader, "Adjusts level from -12db to +12db.", B::trimId, 0.5f },
            },
            {
                { "high-pass switch", &e.highPassButton, "Enabled", "Disabled", "Enables or disables the high pass filter.\nDefault is enabled.", B::enableHighId, true },
                { "low-pass switch",  &e.lowPassButton,  "Enabled", "Disabled", "Enables of disables the low pass filter.\nDefault is disabled.", B::enableLowId, false },
            },
            {
                { "trim outline, left edge",           10, 150,  filterPanel },
                { "trim outline, right edge",          89, 150,  filterPanel },
                { "trim outline, bottom edge",         50, 255,  filterPanel },
                { "inside the outline",                15, 150,  filterBackground },
                { "between outline and high-pass",     95, 150,  filterBackground },
                { "high-pass panel, left of the knobs", 104, 170, filterPanel },
                { "high-pass panel, right of the knobs", 175, 170, filterPanel },
                { "between the two panels",            185, 150, filterBackground },
                { "low-pass panel, right of the knobs", 265, 170, filterPanel },
                { "right of the low-pass panel",       275, 150, filterBackground },
                { "below the panels",                  140, 258, filterBackground },
                { "no track: the strip is not seen",   5, 270,   filterBackground },
            },
            { { "Trim", 48, juce::Colour (filterBackground) } },
        };
    }

    BandwickAudioProcessor processor;
};

TEST_F (BandwickEditor, PlacesItsControlsByTheLayout)
{
    auto editor = open();
    // A null editor has to end the test here, because the lines below dereference it.
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (&editor->audioProcessor, &processor);
    expectLayout (*editor, expectationsFor (*editor));
}

TEST_F (BandwickEditor, ControlsCarryTheirTitlesAndTooltips)
{
    auto editor = open();
    expectControlTexts (expectationsFor (*editor));
    EXPECT_TRUE (editor->informationButton->getInformationText().contains ("V1.4.2\r\n"));
}

TEST_F (BandwickEditor, ControlsFollowAndSetTheirParameters)
{
    auto editor = open();
    expectAttachmentsBothWays (processor, expectationsFor (*editor));
}

TEST_F (BandwickEditor, PaintsTheFilterEditorPatternWithItsDifferences)
{
    auto editor = open();
    expectPaintSteps (*editor, expectationsFor (*editor));
}

TEST_F (BandwickEditor, BottomStripAndTrackNameFollowTheHostTrack)
{
    // Takes a way to open editors instead of one editor, since the check opens a fresh one for
    // each track it tries.
    expectTrackStrip (processor, [this] { return openBase(); }, 280);
}

TEST_F (BandwickEditor, PanelsTakeTheirWidthFromTheWindow)
{
    auto editor = open();
    // The left edges stay where they are and each panel grows by the 40 added to the window, so
    // neighbouring panels now overlap by 30. That is why the probes below look at what is drawn
    // over what.
    editor->setSize (320, 280);     // panels 120 wide: 10..130, 100..220, 190..310

    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    EXPECT_TRUE (pixelIs (image, 305, 150, juce::Colour (filterPanel)));
    EXPECT_TRUE (pixelIs (image, 314, 150, juce::Colour (filterBackground)));
    EXPECT_TRUE (pixelIs (image, 129, 150, juce::Colour (filterPanel)));     // the outline's right edge, over the panel
    EXPECT_TRUE (pixelIs (image, 95, 150, juce::Colour (filterBackground)));  // inside the outline, left of the panel
}

} // namespace velmora::test
