/*
 * Runs the same five checks on two filter editors through one typed fixture. A traits struct names
 * the processor and the editor, gives the window width and builds the table of expected values.
 * The fixture owns the processor and opens the editor, and the shared expect functions compare
 * that editor with the table. Tables point into the open editor, so each is built after opening
 * and used while the window is alive. Two plain tests at the end resize a window to show which
 * parts follow its size and which stay put.
 */
#include "BandwickAudioProcessorEditor.h"
#include "FilterEditorChecks.h"
#include "PekkoAudioProcessorEditor.h"

namespace velmora::test
{

/** Each filter editor with the numbers its layout and paint steps give. */
struct PekkoEditorTraits
{
    using Processor = PekkoAudioProcessor;
    using Editor = PekkoAudioProcessorEditor;
    // Must equal the first number in the table below; the track strip check takes the width from
    // here, the other checks take it from the table.
    static constexpr int width = 440;

    // Needs a live editor, since the rows keep the addresses of its controls. The information
    // button is the one control held by pointer, so its row would be null if the editor had not
    // created it.
    static FilterEditorExpectations expectationsFor (Editor& e)
    {
        using P = PekkoAudioProcessor;
        // Named for the captions at the end of the table: Trim stands on the window background,
        // the two band captions on their panels.
        const juce::Colour background (filterBackground), panel (filterPanel);

        // The high band is the low band moved 170 to the right: the knobs go from 110 to 280, the
        // level fader from 192 to 362, the mode button from 107 to 277 and the caption from 220 to
        // 390. Moving one band means changing each of these pairs. Within a band the button and
        // the knobs share a centre, 107 + 33 = 110 + 30 = 140, and the caption stands over the
        // middle of the fader, 192 + 28 = 220.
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
};

// The second set of types and numbers for the same checks. It has to offer the same names as the
// traits above, Processor, Editor, width and expectationsFor, because the typed tests reach the
// product through these alone.
struct BandwickEditorTraits
{
    using Processor = BandwickAudioProcessor;
    using Editor = BandwickAudioProcessorEditor;
    // Like its counterpart above, this has to agree with the width in the table.
    static constexpr int width = 280;

    static FilterEditorExpectations expectationsFor (Editor& e)
    {
        using B = BandwickAudioProcessor;

        // Here the Q knobs are in the upper row at 95 and the frequency knobs in the lower row at
        // 185, the reverse of the Pekko table. The filter columns are 90 apart, and the probes at
        // 95, 185 and 275 fall in the 10 wide gaps beside the panels, where the background has to
        // show. The two switches start in opposite states, so the attachment check sees a click
        // that turns a filter off as well as one that turns a filter on.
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
};

// Each test gets a fresh fixture and so a fresh processor, which is why parameters moved by one
// check are back at their defaults in the next.
template <class Traits>
class FilterEditors : public ::testing::Test
{
protected:
    void SetUp() override    { ASSERT_TRUE (HostDriver::prepare (processor, 2)); }

    // Call this again only after the earlier editor has been destroyed. JUCE returns an editor
    // that is still open instead of making a new one, and two owning pointers would then delete it
    // twice. A null result means that the editor is not of the type the traits name.
    std::unique_ptr<typename Traits::Editor> open()
    {
        return std::unique_ptr<typename Traits::Editor> (
            dynamic_cast<typename Traits::Editor*> (processor.createEditorIfNeeded()));
    }

    // An editor opened in a test body is destroyed at the end of that body, before this member, as
    // JUCE requires.
    typename Traits::Processor processor;
};

using EditorTraits = ::testing::Types<PekkoEditorTraits, BandwickEditorTraits>;

// Gives the test instances readable names in place of type indices. Whatever is not Pekko is
// called Bandwick, so a third traits type would need a branch of its own here.
struct EditorName
{
    template <class Traits>
    static std::string GetName (int)    { return std::is_same_v<Traits, PekkoEditorTraits> ? "Pekko" : "Bandwick"; }
};

TYPED_TEST_SUITE (FilterEditors, EditorTraits, EditorName);

TYPED_TEST (FilterEditors, PlacesItsControlsByTheLayout)
{
    // The fixture is a template, so its members are found through this-> in the typed tests.
    auto editor = this->open();
    ASSERT_NE (editor, nullptr);
    // Compares addresses: the editor has to refer to this very processor and its parameter tree,
    // not to another instance.
    EXPECT_EQ (&editor->audioProcessor, &this->processor);
    EXPECT_EQ (&editor->valueTreeState, &this->processor.valueTreeState);
    // The table is a temporary that lives until the call returns, well within the life of the
    // editor it points into.
    expectLayout (*editor, TypeParam::expectationsFor (*editor));
}

TYPED_TEST (FilterEditors, ControlsCarryTheirTitlesAndTooltips)
{
    auto editor = this->open();
    expectControlTexts (TypeParam::expectationsFor (*editor));
    EXPECT_EQ (editor->informationButton->getButtonText(), "I");
    EXPECT_TRUE (editor->informationButton->getInformationText().contains ("V1.4.2\r\n"));
}

TYPED_TEST (FilterEditors, ControlsFollowAndSetTheirParameters)
{
    auto editor = this->open();
    // The parameters are reached through the processor and the controls through the table, so the
    // table must come from an editor opened on that same processor.
    expectAttachmentsBothWays (this->processor, TypeParam::expectationsFor (*editor));
}

TYPED_TEST (FilterEditors, PaintsTheFilterEditorPattern)
{
    auto editor = this->open();
    // The probes expect a window at its original size with no track colour, so nothing may resize
    // it or send track properties before this.
    expectPaintSteps (*editor, TypeParam::expectationsFor (*editor));
}

TYPED_TEST (FilterEditors, BottomStripAndTrackNameFollowTheHostTrack)
{
    // Each call opens a new editor and hands it over as the base type. The check closes it before
    // asking for the next, which keeps to the rule of one open editor.
    expectTrackStrip (this->processor, [this] { return std::unique_ptr<FilterEditor> (this->open().release()); },
                      TypeParam::width);
}

//==============================================================================
TEST (PekkoEditor, PanelsFollowTheWindowHeightButTheStripKeepsTheEditorSize)
{
    PekkoAudioProcessor processor;
    // Declared after the processor, so the editor is closed before the processor goes.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    juce::AudioProcessor::TrackProperties track;
    track.colour = juce::Colour (0xff8b0000);
    processor.updateTrackProperties (track);
    // Only the height changes, from 280 to 340. The panels begin at 35 and are 60 shorter than the
    // window, so their bottom edge moves from 255 to 315.
    editor->setSize (440, 340);

    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    EXPECT_TRUE (pixelIs (image, 180, 300, juce::Colour (filterPanel)));        // 35 + 340 - 60 = 315 down
    EXPECT_TRUE (pixelIs (image, 180, 318, juce::Colour (filterBackground)));
    EXPECT_TRUE (pixelIs (image, 5, 270, juce::Colour (0xff8b0000)));           // the strip stays at 260..280
    // Row 285 is below the strip and below where the panels end at the normal height, so the panel
    // colour here shows that the high panel has grown too.
    EXPECT_TRUE (pixelIs (image, 300, 285, juce::Colour (filterPanel)));
}

TEST (BandwickEditor, PanelsTakeTheirWidthFromTheWindow)
{
    BandwickAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    // Only the width changes here, and the left edges of the panels stay at 10, 100 and 190. A
    // panel is as wide as the window less 200, which is 80 at the normal 280.
    editor->setSize (320, 280);     // panels 120 wide: 10..130, 100..220, 190..310

    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    // The last panel now ends at 310, so 305 is inside it and 314 is outside. At the normal width
    // it would end at 270, and this point would lie beyond the window.
    EXPECT_TRUE (pixelIs (image, 305, 150, juce::Colour (filterPanel)));
    EXPECT_TRUE (pixelIs (image, 314, 150, juce::Colour (filterBackground)));
    EXPECT_TRUE (pixelIs (image, 129, 150, juce::Colour (filterPanel)));     // the outline's right edge, over the panel
    EXPECT_TRUE (pixelIs (image, 95, 150, juce::Colour (filterBackground)));  // inside the outline, left of the panel
}

} // namespace velmora::test
