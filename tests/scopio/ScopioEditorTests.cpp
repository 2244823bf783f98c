/*
 * Opens the Scopio editor on a processor driven by hand and checks its layout, controls, texts,
 * colours and drawn bars against written-down or computed numbers. Saved scales and stored
 * parameters that an editor should open with are set first, because it reads them while it is
 * being built; later changes go through the parameters, the sliders or a click. Sound reaches the
 * display either as blocks played through the processor and collected by takeFrame() or the timer
 * callback, or as a frame given straight to analyseFrame(). The display tests work out levels, bar
 * ends and colours with their own formulas and compare them with pixels of a rendered image.
 * Editors hold on to their processor, so each is destroyed before it.
 */
#include "ScopioAudioProcessorEditor.h"
#include "WindowScale.h"
#include "controls/HeldMouseButton.h"
#include "support/HostDriver.h"
#include "support/PixelChecks.h"
#include "support/RepaintProbe.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

namespace velmora::test
{

namespace
{
    // Red 34, green 80, blue 111. The panel and contrast colours below are worked out from these
    // three numbers, so a change here means computing them again.
    const juce::Colour background (0xff22506f);

    /** backgroundColour.darker (0.4): each of red, green and blue times
        0.71428573, truncated: 34, 80, 111 give 24, 57, 79.
    */
    const juce::Colour panel (0xff18394f);

    /** White at alpha 0.8 (204) laid over the background and over the panel:
        the colours contrasting by 0.8 with these dark ones.
    */
    const juce::Colour contrastOnBackground (0xffd2dce2), contrastOnPanel (0xffd0d7db);

    /** The maximum scale of a main display whose user area is 1040 high. */
    const float scaleFor1040 = scopio::windowScale::maximumForUserAreaHeight (1040);

    // The cast cuts the fraction off: 30 × 1.5454545 = 46.36 gives 46. Truncating two parts and
    // adding them can therefore come out one pixel below truncating their sum, so an expectation
    // has to round in the same places as the layout it checks.
    int scaledBy (float value, float scale)    { return (int) (value * scale); }
}

// Gives each test a processor of its own that is already prepared, and helpers to put a scale into
// its state before an editor opens. Tests keep their editors as locals of the test body, so these
// are gone before the processor member is destroyed.
class ScopioEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test goes on with
        // an unprepared processor. Later expectations rest on this call's defaults: a rate of
        // 48000 and the layout that is labelled Stereo.
        ASSERT_TRUE (HostDriver::prepare (processor));
    }

    // The maximum scale is passed in, not asked from the desktop, so the expected sizes don't
    // depend on the screen of the machine running the tests. The saved scale is picked up during
    // construction and has to be stored before this call. The caller owns the editor.
    std::unique_ptr<ScopioAudioProcessorEditor> openEditor (float maximumScale = scaleFor1040)
    {
        return std::make_unique<ScopioAudioProcessorEditor> (processor, processor.valueTreeState, maximumScale);
    }

    // Writes the property directly, past the scale button, so that values the button would not
    // store, such as NaN or 1000, can be tried as well.
    void setSavedScale (const juce::var& value)
    {
        processor.savedState.setProperty ("pluginScale", value);
    }

    /** Restores the state as it is, less the scale (a state saved before it existed). */
    void restoreWithoutSavedScale()
    {
        // Works on a copy, so the property disappears from the processor's own state through
        // setStateInformation() alone, the way a host's restore would do it.
        auto tree = processor.savedState.copy();
        tree.removeProperty ("pluginScale", nullptr);

        juce::MemoryBlock bytes;
        {
            // The inner scope matters: the stream grows the block in larger steps and trims it to
            // the written length when it is destroyed. Reading bytes.getSize() while the stream
            // still lives could give a size that is too large.
            juce::MemoryOutputStream stream (bytes, false);
            tree.writeToStream (stream);
        }

        processor.setStateInformation (bytes.getData(), (int) bytes.getSize());
        // Confirms that restoring really replaces the state and does not merge into it. If the old
        // property survived, the "missing" case would quietly test the previous row's scale.
        ASSERT_FALSE (processor.savedState.copy().hasProperty ("pluginScale"));
    }

    // Hands back the var and not a number, so a test can check the stored type as well as the
    // value.
    juce::var savedScale() const
    {
        return processor.savedState.getProperty ("pluginScale");
    }

    ScopioAudioProcessor processor;
};

//==============================================================================
TEST (ScopioWindowScale, MaximumFollowsTheMainDisplaysUserArea)
{
    using scopio::windowScale::maximumForUserAreaHeight;

    // The expected numbers equal 0.85 × height / 572, where 572 is the window height at scale 1,
    // with 2.5 as the upper limit. Here 1040 × 0.85 = 884, and 884 / 572 = 1.5454545.
    EXPECT_EQ (maximumForUserAreaHeight (1040), 1.5454545f);
    EXPECT_EQ (maximumForUserAreaHeight (1400), 2.0804195f);
    // 1683 × 0.85 / 572 is 2.50096, which is cut to 2.5, while 1682 gives 2.49948 and stays below.
    // The two heights pin down where the limit sets in.
    EXPECT_EQ (maximumForUserAreaHeight (1683), 2.5f);
    EXPECT_EQ (maximumForUserAreaHeight (4000), 2.5f);
    EXPECT_LT (maximumForUserAreaHeight (1682), 2.5f);
    // 672 × 0.85 / 572 = 0.9986: the function has no lower limit of 1.0. Keeping the window from
    // shrinking is left to the code that uses the result, as ASmallScreenCannotScaleUp shows.
    EXPECT_LT (maximumForUserAreaHeight (672), 1.0f);

    // Headless there is no main display: the window cannot grow, and nothing fails.
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    // Holds on machines with and without a screen, because the expected value is chosen by the
    // same null test on the primary display.
    EXPECT_EQ (scopio::windowScale::maximumForMainDisplay(),
               display == nullptr ? 1.0f : maximumForUserAreaHeight (display->userArea.getHeight()));
}

TEST (ScopioWindowScale, SavedValuesAreBroughtIntoRange)
{
    // Finite values are limited to 1.0 to 2.5, but NaN and both infinities fall back to 1.0. The
    // value 1.0e300 keeps the two rules apart: it is finite as a double and must give 2.5, yet
    // narrowed to float before the check it would be infinite and count as 1.0. Text is read as a
    // number if it is one, and the array gives 1.0 although its element is 2.0.
    struct Row { const char* what; juce::var value; float scale; };
    const Row rows[] = {
        { "missing",                juce::var(),                                     1.0f },
        { "zero",                   0.0,                                             1.0f },
        { "below one",              0.7,                                             1.0f },
        { "negative",               -3.0,                                            1.0f },
        { "one",                    1.0,                                             1.0f },
        { "a maximum",              (double) 1.5454545f,                             1.5454545f },
        { "the largest",            2.5,                                             2.5f },
        { "above the largest",      40.0,                                            2.5f },
        { "huge",                   1.0e300,                                         2.5f },
        { "not a number",           std::numeric_limits<double>::quiet_NaN(),        1.0f },
        { "infinite",               std::numeric_limits<double>::infinity(),         1.0f },
        { "minus infinite",         -std::numeric_limits<double>::infinity(),        1.0f },
        { "an integer",             2,                                               2.0f },
        { "a number as text",       "1.75",                                          1.75f },
        { "text",                   "large",                                         1.0f },
        { "an array",               juce::Array<juce::var> { 2.0 },                  1.0f },
    };

    for (const auto& row : rows)
        EXPECT_EQ (scopio::windowScale::fromProperty (row.value), row.scale) << row.what;
}

//==============================================================================
TEST_F (ScopioEditor, OpensAtScaleOneWithTheBaseLayout)
{
    // Nothing has been stored by the test, so this is the layout of a new instance. The maximum
    // passed in is 1.5454545, which shows that the editor does not open at the maximum by itself.
    auto editor = openEditor();
    auto& e = *editor;

    EXPECT_EQ (e.getWidth(), 460);
    EXPECT_EQ (e.getHeight(), 572);
    EXPECT_EQ (e.getScale(), 1.0f);
    // The display is centred across the window: (460 - 412) / 2 = 24, the x of its bounds in the
    // table below.
    EXPECT_EQ (e.getSpectroSide(), 412);
    EXPECT_TRUE (e.isOpaque());
    EXPECT_FALSE (e.isResizable());
    EXPECT_EQ (e.scaleButton.getButtonText(), "+");
    // Compares addresses, so it fails as soon as the editor installs a look of its own, even one
    // that draws the same.
    EXPECT_EQ (&e.getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel()) << "JUCE's own look";

    // Bounds are relative to each child's parent. The pink and shelf buttons sit inside the
    // weighting buttons component, which is why their rows start at 0, 0 and not at a window
    // position.
    struct Row { const char* what; juce::Component* child; juce::Rectangle<int> bounds; };
    const Row rows[] = {
        { "bypass button",      &e.bypassButton,            { 5, 5, 66, 20 } },
        { "help button",        e.helpButton.get(),         { 417, 5, 18, 20 } },
        { "information button", e.informationButton.get(),  { 437, 5, 18, 20 } },
        { "scale button",       &e.scaleButton,             { 397, 5, 18, 20 } },
        { "display",            e.spectroGram.get(),        { 24, 72, 412, 412 } },
        { "response slider",    &e.responseSlider,          { 22, 495, 100, 40 } },
        { "weighting buttons",  e.weightingButtons.get(),   { 132, 496, 40, 48 } },
        { "band minimum",       &e.bandMinSlider,           { 238, 495, 100, 40 } },
        { "band maximum",       &e.bandMaxSlider,           { 338, 495, 100, 40 } },
        { "pink button",        e.weightingButtons->pinkButton.get(),  { 0, 0, 40, 20 } },
        { "shelf button",       e.weightingButtons->shelfButton.get(), { 0, 27, 40, 20 } },
    };

    for (const auto& row : rows)
    {
        // Several of these children are held by smart pointers. The fatal check stops the test
        // before a null one is dereferenced on the next line.
        ASSERT_NE (row.child, nullptr) << row.what;
        EXPECT_EQ (row.child->getBounds(), row.bounds) << row.what;
        EXPECT_TRUE (row.child->isVisible()) << row.what;
    }

    // The two areas share the window height without a gap: 30 + 542 = 572.
    EXPECT_EQ (e.titleArea, juce::Rectangle<int> (0, 0, 460, 30));
    EXPECT_EQ (e.contentArea, juce::Rectangle<int> (0, 30, 460, 542));
}

TEST_F (ScopioEditor, AtTheMaximumScaleEverythingGrowsByIt)
{
    // A user area 1040 pixels high: 1.5454545, a 710 × 884 window with a
    // 636-pixel display at (37, 111).
    setSavedScale ((double) scaleFor1040);
    // Has to follow setSavedScale(), because the editor takes its scale from the state as it is
    // built.
    auto editor = openEditor();
    auto& e = *editor;

    // Exact equality is right here: the float was widened to double for saving, which loses
    // nothing, so narrowing it again gives the same float.
    EXPECT_EQ (e.getScale(), 1.5454545f);
    EXPECT_EQ (e.getWidth(), 710);
    EXPECT_EQ (e.getHeight(), 884);
    EXPECT_EQ (e.getSpectroSide(), 636);
    EXPECT_EQ (e.scaleButton.getButtonText(), "-");

    struct Row { const char* what; juce::Component* child; juce::Rectangle<int> bounds; };
    // Sizes are the base numbers times the scale with the fraction cut off, for example 66 ×
    // 1.5454545 = 102 and 18 × 1.5454545 = 27.8, so 27. The weighting buttons show that the lower
    // row is measured from the bottom: 496 scaled would give 766, but the expected y is 767, which
    // is 884 less the scaled distance of 76, cut to 117.
    const Row rows[] = {
        { "bypass button",      &e.bypassButton,            { 7, 7, 102, 30 } },
        { "help button",        e.helpButton.get(),         { 644, 7, 27, 30 } },
        { "information button", e.informationButton.get(),  { 675, 7, 27, 30 } },
        { "scale button",       &e.scaleButton,             { 613, 7, 27, 30 } },
        { "display",            e.spectroGram.get(),        { 37, 111, 636, 636 } },
        { "response slider",    &e.responseSlider,          { 34, 765, 154, 61 } },
        { "weighting buttons",  e.weightingButtons.get(),   { 204, 767, 61, 74 } },
        { "band minimum",       &e.bandMinSlider,           { 367, 765, 154, 61 } },
        { "band maximum",       &e.bandMaxSlider,           { 522, 765, 154, 61 } },
        { "pink button",        e.weightingButtons->pinkButton.get(),  { 0, 0, 61, 30 } },
        { "shelf button",       e.weightingButtons->shelfButton.get(), { 0, 41, 61, 30 } },
    };

    for (const auto& row : rows)
        EXPECT_EQ (row.child->getBounds(), row.bounds) << row.what;

    EXPECT_EQ (e.titleArea, juce::Rectangle<int> (0, 0, 710, 46));
}

TEST_F (ScopioEditor, TheScaleButtonSwitchesTheWindowAndSavesTheChoice)
{
    auto editor = openEditor();
    // The maximum of 1.5454545 appears in the tooltip as 1.54545, six significant digits. The
    // whole text is compared, so a change of wording must be made here too.
    EXPECT_EQ (editor->scaleButton.getTooltip(), "Allows the plugin to be scaled from from 1.0X to 1.54545X.\nDefault is 1.0X.");

    click (editor->scaleButton);
    EXPECT_EQ (editor->scaleButton.getButtonText(), "-");
    // The type is checked before the value. The button stores the float widened to double, which
    // is not the double nearest to 1.5454545, hence the cast of a float literal on the next line.
    EXPECT_TRUE (savedScale().isDouble());
    EXPECT_EQ ((double) savedScale(), (double) 1.5454545f);
    // The window and the display inside it must have their new bounds when the click returns; no
    // message loop runs in between.
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 710, 884));
    EXPECT_EQ (editor->spectroGram->getBounds(), juce::Rectangle<int> (37, 111, 636, 636));

    // Saved with the project: a new instance restored from it opens scaled.
    juce::MemoryBlock state;
    // Saved while the window is scaled up, because the second press further down puts 1.0 into the
    // state again.
    processor.getStateInformation (state);
    ScopioAudioProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    {
        // The new processor was restored but never prepared: opening an editor must not depend on
        // a prepare. The scope destroys this editor before the processor it refers to.
        ScopioAudioProcessorEditor reopened (restored, restored.valueTreeState, scaleFor1040);
        EXPECT_EQ (reopened.getWidth(), 710);
        EXPECT_EQ (reopened.scaleButton.getButtonText(), "-");
    }

    click (editor->scaleButton);
    EXPECT_EQ (editor->scaleButton.getButtonText(), "+");
    // Going back stores 1.0 as a value; the property is not removed.
    EXPECT_EQ ((double) savedScale(), 1.0);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 460, 572));
    EXPECT_EQ (editor->spectroGram->getBounds(), juce::Rectangle<int> (24, 72, 412, 412));
}

TEST_F (ScopioEditor, TooltipNamesTheMaximumInSixDigits)
{
    struct Row { int userArea; const char* text; };
    const Row rows[] = { { 1400, "2.08042" }, { 1683, "2.5" }, { 900, "1.33741" } };

    // The maximum is a constructor argument, so each row needs an editor of its own. The number
    // has at most six significant digits and no trailing zeros: 900 × 0.85 / 572 = 1.337413 reads
    // 1.33741, and the limited 2.5 stays "2.5".
    for (const auto& row : rows)
    {
        auto editor = openEditor (scopio::windowScale::maximumForUserAreaHeight (row.userArea));
        EXPECT_EQ (editor->scaleButton.getTooltip(),
                   juce::String ("Allows the plugin to be scaled from from 1.0X to ") + row.text + "X.\nDefault is 1.0X.");
    }
}

TEST_F (ScopioEditor, ASavedScaleAboveThisScreensMaximumIsUsedUnchanged)
{
    // A project moved from a larger screen.
    setSavedScale (2.0);
    auto editor = openEditor();

    // This screen's maximum is 1.5454545, yet 2.0 is neither reduced nor rejected: 460 × 2 = 920
    // and 572 × 2 = 1144. The limit for a saved value is the general 2.5, not the maximum of the
    // present screen.
    EXPECT_EQ (editor->getScale(), 2.0f);
    EXPECT_EQ (editor->getWidth(), 920);
    EXPECT_EQ (editor->getHeight(), 1144);
    EXPECT_EQ (editor->scaleButton.getButtonText(), "-");

    // Pressing it goes back to 1.0, and then to this screen's maximum.
    click (editor->scaleButton);
    EXPECT_EQ (editor->getWidth(), 460);
    click (editor->scaleButton);
    // The button knows two targets, 1.0 and the maximum given to the editor, so the saved 2.0 is
    // not reached again by pressing.
    EXPECT_EQ (editor->getWidth(), 710);
}

TEST_F (ScopioEditor, SavedScalesOutsideTheRangeOpenWithinIt)
{
    struct Row { const char* what; juce::var value; int width; const char* button; };
    const Row rows[] = {
        { "missing",        juce::var(),                                  460,  "+" },
        { "not a number",   std::numeric_limits<double>::quiet_NaN(),     460,  "+" },
        { "infinite",       std::numeric_limits<double>::infinity(),      460,  "+" },
        { "below one",      0.25,                                         460,  "+" },
        { "far too large",  1000.0,                                       1150, "-" },
    };

    for (const auto& row : rows)
    {
        // A void value written with setProperty() would still leave a property behind. The
        // "missing" row therefore takes the property out by restoring a state without it.
        if (row.value.isVoid())
            restoreWithoutSavedScale();
        else
            setSavedScale (row.value);

        // Each row opens a new editor, since the saved value is read on opening; the previous one
        // is already gone at the end of its pass. The row with 1000 is limited to 2.5, and 460 ×
        // 2.5 = 1150.
        auto editor = openEditor();
        EXPECT_EQ (editor->getWidth(), row.width) << row.what;
        EXPECT_EQ (editor->scaleButton.getButtonText(), row.button) << row.what;
        EXPECT_GE (editor->getScale(), 1.0f) << row.what;
        EXPECT_LE (editor->getScale(), 2.5f) << row.what;
    }
}

TEST_F (ScopioEditor, ASmallScreenCannotScaleUp)
{
    // Under 673 pixels the maximum is below 1.0: "+" stores it, the window
    // stays at 1.0 and the button reads "-" from then on.
    const auto maximum = scopio::windowScale::maximumForUserAreaHeight (600);
    // The maximum for 600 pixels is 600 × 0.85 / 572 = 0.89.
    auto editor = openEditor (maximum);

    click (editor->scaleButton);
    // The state receives the maximum as it is, 0.89, while getScale() reports the value brought
    // into range, 1.0. The two must not be assumed equal.
    EXPECT_EQ ((double) savedScale(), (double) maximum);
    EXPECT_EQ (editor->getScale(), 1.0f);
    EXPECT_EQ (editor->getWidth(), 460);
    EXPECT_EQ (editor->scaleButton.getButtonText(), "-");

    click (editor->scaleButton);
    EXPECT_EQ (editor->getWidth(), 460);
    EXPECT_EQ (editor->scaleButton.getButtonText(), "-");

    // Without a main display the maximum is 1.0 and nothing grows either.
    auto headless = openEditor (1.0f);
    // This editor opens on the state left by the presses above, so the check is on the width alone
    // and not on a stored value or the button's text.
    click (headless->scaleButton);
    EXPECT_EQ (headless->getWidth(), 460);
}

//==============================================================================
TEST_F (ScopioEditor, ControlsCarryTheirTextsTooltipsAndParameters)
{
    auto editor = openEditor();

    EXPECT_EQ (editor->responseSlider.getTooltip(),
               "The Response control allows you to adjust\nhow quickly Scopio integrates the ongoing RMS levels.\nDefault is 0.97 (97%)");
    EXPECT_EQ (editor->bandMinSlider.getTooltip(),
               "Sets the minimum level of the desired spectral band\nwith values from -66db to -33db.\nDefault is -50db");
    EXPECT_EQ (editor->bandMaxSlider.getTooltip(),
               "Sets the maximum level of the desired spectral band\nwith values from -27db to -6db.\nDefault is -9db");
    EXPECT_EQ (editor->bypassButton.getButtonText(), "Active");
    EXPECT_TRUE (editor->helpButton->getAddress().endsWith ("/HelpManuals/Help-Scopio.cshtml"));
    EXPECT_EQ (editor->informationButton->getButtonText(), "I");

    // The information text is read by line: the first ends in the version and the third holds the
    // rate from the prepare in SetUp(). A StringArray returns an empty string for an index past
    // its end, so a text that is too short fails the comparison and does not crash.
    const auto information = juce::StringArray::fromLines (editor->informationButton->getInformationText());
    EXPECT_TRUE (information[0].endsWith (" V2.1.3")) << information[0];
    EXPECT_EQ (information[2], "Sample Rate: 48000");

    // Attached: the sliders show the parameters and move them.
    EXPECT_EQ (editor->responseSlider.getTextFromValue (editor->responseSlider.getValue()), "0.97");
    // Formats the slider's present value with its own conversion, which checks the parameter's
    // default and the decibel display in one step. The parameter itself holds a linear level,
    // 0.0031623 for -50 dB.
    EXPECT_EQ (editor->bandMinSlider.getTextFromValue (editor->bandMinSlider.getValue()), "-50.00 dB");
    EXPECT_EQ (editor->bandMaxSlider.getTextFromValue (editor->bandMaxSlider.getValue()), "-9.00 dB");

    HostDriver::setParameter (processor, "response", 0.9f);
    // The slider has to follow a parameter change made from outside by the time the call above
    // returns.
    EXPECT_NEAR (editor->responseSlider.getValue(), 0.9, 1.0e-6);

    // The synchronous notification runs the listeners inside setValue(), so the parameter can be
    // read on the next line. -20 dB is 10^(-20/20) = 0.1; the tolerance leaves room for the
    // parameter's step size.
    editor->bandMaxSlider.setValue (editor->bandMaxSlider.getValueFromText ("-20"), juce::sendNotificationSync);
    EXPECT_NEAR (HostDriver::getParameter (processor, "bandlimitmax"), 0.1f, 1.0e-4f);

    HostDriver::setParameter (processor, "bypass", 1.0f);
    EXPECT_EQ (editor->bypassButton.getButtonText(), "Bypassed");
}

// Builds its own processor and does not use the fixture, whose SetUp() would already have prepared
// it and set a rate.
TEST (ScopioEditorAlone, BeforeThePrepareTheInformationShowsARateOfZero)
{
    ScopioAudioProcessor processor;
    ScopioAudioProcessorEditor editor (processor, processor.valueTreeState, 1.0f);
    EXPECT_EQ (juce::StringArray::fromLines (editor.informationButton->getInformationText())[2], "Sample Rate: 0");
}

TEST (ScopioSliders, DecibelModeShowsAndTakesDecibels)
{
    // The constructor argument picks the decibel mode, in which the slider's value is a linear
    // level and only its text is in decibels.
    HorizontalSlider slider (true);

    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::TextBoxAbove);
    EXPECT_EQ (slider.getTextBoxWidth(), 100);
    EXPECT_EQ (slider.getTextBoxHeight(), 40);
    EXPECT_FALSE (slider.isTextBoxEditable() == false);
    EXPECT_EQ (slider.findColour (juce::Slider::textBoxBackgroundColourId), juce::Colour (0xff333333));
    EXPECT_EQ (slider.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xffffff00));

    // 0.003162278 is 10^(-50/20). Values above silence carry a sign, so 1.0 reads "+0.00 dB".
    EXPECT_EQ (slider.getTextFromValue (0.003162278), "-50.00 dB");
    EXPECT_EQ (slider.getTextFromValue (1.0), "+0.00 dB");
    EXPECT_EQ (slider.getTextFromValue (0.5011872), "-6.00 dB");
    EXPECT_EQ (slider.getTextFromValue (0.0), "-INF dB");
    // 0.00001 is exactly -100 dB, and the floor belongs to silence: from there down the text is
    // -INF.
    EXPECT_EQ (slider.getTextFromValue (0.00001), "-INF dB");

    EXPECT_NEAR (slider.getValueFromText ("-9"), 0.3548134, 1.0e-7);
    EXPECT_NEAR (slider.getValueFromText ("-50.00 dB"), 0.003162278, 1.0e-9);
    // The way back mirrors the floor: -100 dB gives 0.0 and not 0.00001, so text and value agree
    // in both directions at the bottom.
    EXPECT_EQ (slider.getValueFromText ("-100"), 0.0);
    EXPECT_EQ (slider.getValueFromText ("-120 dB"), 0.0);
}

TEST (ScopioSliders, PlainModeShowsTheNumber)
{
    HorizontalSlider slider (false);

    // In the plain mode no unit is added and no digits are filled up: 0.8 does not become 0.80.
    EXPECT_EQ (slider.getTextFromValue (0.97), "0.97");
    EXPECT_EQ (slider.getTextFromValue (0.8), "0.8");
    EXPECT_DOUBLE_EQ (slider.getValueFromText ("0.935"), 0.935);
}

TEST_F (ScopioEditor, TypedDecibelsAreRoundedAndLimitedByTheParameter)
{
    auto editor = openEditor();
    auto& slider = editor->bandMinSlider;

    // -40 dB = 0.01, on the parameter's grid; -20 dB lies above the range.
    slider.setValue (slider.getValueFromText ("-40"), juce::sendNotificationSync);
    EXPECT_NEAR (HostDriver::getParameter (processor, "bandlimitmin"), 0.01f, 1.0e-5f);

    slider.setValue (slider.getValueFromText ("-20"), juce::sendNotificationSync);
    // -20 dB would be 0.1, but the parameter stops at its top of -33 dB: 10^(-33/20) = 10^(-1.65)
    // = 0.0224.
    EXPECT_FLOAT_EQ (HostDriver::getParameter (processor, "bandlimitmin"), std::pow (10.0f, -1.65f));

    slider.setValue (slider.getValueFromText ("-INF"), juce::sendNotificationSync);
    // "-INF" is parsed to a level below the range, and the parameter raises it to its foot of -66
    // dB, 10^(-3.3) = 0.0005.
    EXPECT_FLOAT_EQ (HostDriver::getParameter (processor, "bandlimitmin"), std::pow (10.0f, -3.3f));
}

//==============================================================================
TEST_F (ScopioEditor, WeightingButtonsFollowTheirParametersAndSetTheDisplay)
{
    // The same two switches are seen in three places, the parameters, the buttons and the display.
    // Changes are made through the host's parameter first and by clicking afterwards, and all
    // three have to agree after each.
    auto editor = openEditor();
    auto& pink = *editor->weightingButtons->pinkButton;
    auto& shelf = *editor->weightingButtons->shelfButton;
    auto& display = *editor->spectroGram;

    EXPECT_EQ (pink.getButtonText(), "Pink");
    EXPECT_TRUE (pink.getToggleState());
    EXPECT_EQ (shelf.getButtonText(), "0db");
    EXPECT_FALSE (shelf.getToggleState());
    EXPECT_TRUE (shelf.isEnabled());
    EXPECT_EQ (pink.getTooltip(), "Enables Pink Noise weighting of the displayed spectrum.  Pink Noise is the default.");
    EXPECT_EQ (shelf.getTooltip(), "Enables +3db shelving of low end of pink weighting spectrum.  Default is disabled.");
    EXPECT_EQ (pink.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffff3838));
    EXPECT_EQ (shelf.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff804868));
    EXPECT_TRUE (display.getPinkWeighting());
    EXPECT_FALSE (display.getLowEndShelf());

    // One parameter change must reach both the button's text and the display's switch, with no
    // frame or timer tick needed.
    HostDriver::setParameter (processor, "plus3db", 1.0f);
    EXPECT_EQ (shelf.getButtonText(), "+3db");
    EXPECT_TRUE (display.getLowEndShelf());

    // Pink off disables the shelf button, and leaves the shelf switch as it is.
    HostDriver::setParameter (processor, "weighting", 0.0f);
    EXPECT_EQ (pink.getButtonText(), "none");
    EXPECT_FALSE (display.getPinkWeighting());
    EXPECT_FALSE (shelf.isEnabled());
    // The display keeps its shelf switch while the button is disabled, so switching pink weighting
    // on again brings the earlier shelf choice back. Clearing the switch here would lose it.
    EXPECT_TRUE (display.getLowEndShelf());

    // A click is a parameter change.
    click (pink);
    // The click turns the parameter from 0 to 1, and the shelf button becomes usable again through
    // the parameter's change, not through the click itself.
    EXPECT_EQ (HostDriver::getParameter (processor, "weighting"), 1.0f);
    EXPECT_TRUE (shelf.isEnabled());
    EXPECT_EQ (pink.getButtonText(), "Pink");

    click (shelf);
    EXPECT_EQ (HostDriver::getParameter (processor, "plus3db"), 0.0f);
    EXPECT_EQ (shelf.getButtonText(), "0db");
    EXPECT_FALSE (display.getLowEndShelf());
}

TEST_F (ScopioEditor, AnEditorOpensWithTheStoredWeighting)
{
    // Both parameters are changed before an editor exists, so no later change notification carries
    // them over. The editor has to fetch the current values as it opens, including the disabled
    // state of the shelf button.
    HostDriver::setParameter (processor, "weighting", 0.0f);
    HostDriver::setParameter (processor, "plus3db", 1.0f);

    auto editor = openEditor();
    EXPECT_EQ (editor->weightingButtons->pinkButton->getButtonText(), "none");
    EXPECT_EQ (editor->weightingButtons->shelfButton->getButtonText(), "+3db");
    EXPECT_FALSE (editor->weightingButtons->shelfButton->isEnabled());
    EXPECT_FALSE (editor->spectroGram->getPinkWeighting());
    EXPECT_TRUE (editor->spectroGram->getLowEndShelf());
}

//==============================================================================
TEST_F (ScopioEditor, ATickRepaintsTheDisplayOnlyWhenItTookAFrame)
{
    auto editor = openEditor();
    // A tick of the real timer could take the frame before the test does and upset the counts.
    editor->stopTimer();    // ticked by hand
    // Calls through the base class, where timerCallback() is public; being virtual, it still runs
    // the editor's own callback.
    juce::Timer& timer = *editor;

    RepaintProbe window (*editor), display (*editor->spectroGram);
    // Drops the repaints counted while the window was being set up, so the counts below start at
    // zero.
    window.take();
    display.take();

    timer.timerCallback();
    EXPECT_EQ (display.take(), 0) << "no frame waits: nothing to show";
    EXPECT_EQ (window.take(), 0);

    // Nine blocks of 512 are 4608 samples. Eight would fill the 4096 of a frame exactly, but a
    // frame is handed over only with the first sample after it, so the ninth block is needed. The
    // total stays below the 8192 that a second frame would take.
    for (int block = 0; block < 9; ++block)
    {
        // The last argument moves the start of each block on by 512 samples, so the sine runs
        // through the block borders without a jump.
        auto buffer = makeSine<float> (2, 512, 0.5, 1000.0, 48000.0, block * 512);
        HostDriver::process (processor, buffer);
    }

    timer.timerCallback();
    EXPECT_EQ (display.take(), 1) << "the analysed frame";
    EXPECT_EQ (window.take(), 1) << "the display's repaint, which reaches the window, and nothing else";

    timer.timerCallback();
    EXPECT_EQ (display.take(), 0) << "one frame, one repaint";
}

TEST_F (ScopioEditor, TheTimerTakesAWaitingFrameAndGivesItBack)
{
    auto editor = openEditor();
    EXPECT_FALSE (editor->takeFrame()) << "nothing waits";

    // A frame of a 1 kHz sine through the FIFO.
    for (int block = 0; block < 9; ++block)
    {
        auto buffer = makeSine<float> (2, 512, 0.5, 1000.0, 48000.0, block * 512);
        HostDriver::process (processor, buffer);
    }

    // Fatal, because without a waiting frame the checks that follow would say nothing about
    // takeFrame(). Afterwards the flag must be down again, which shows that the frame was given
    // back.
    ASSERT_TRUE (processor.nextFrameReady());
    EXPECT_TRUE (editor->takeFrame());
    EXPECT_FALSE (processor.nextFrameReady());

    const auto& analysis = editor->spectroGram->getAnalysis();
    EXPECT_EQ (analysis.getNumBands(), 28);
    EXPECT_GT (analysis.getBandLevel (0, 13), 0.1f) << "1 kHz lies in band 13";
    EXPECT_FALSE (editor->takeFrame()) << "one frame, one analysis";

    // Frozen: frames are still taken, the levels stay.
    editor->spectroGram->frozen = true;
    // Copied as a number, because analysis is a reference to the display's live data and would
    // change together with it.
    const auto held = analysis.getBandLevel (0, 13);

    for (int block = 0; block < 9; ++block)
    {
        auto silence = juce::AudioBuffer<float> (2, 512);
        silence.clear();
        HostDriver::process (processor, silence);
    }

    // The return value tells that a frame was taken, not that its levels were used. The frame must
    // be released while the display is frozen too. Without the freeze, this mostly silent frame
    // would lower the held level, so the exact equality below would fail.
    EXPECT_TRUE (editor->takeFrame());
    EXPECT_FALSE (processor.nextFrameReady());
    EXPECT_EQ (analysis.getBandLevel (0, 13), held);
}

TEST_F (ScopioEditor, ClicksNearTheCentreSwitchTheLabelsElsewhereTheyFreeze)
{
    auto editor = openEditor();
    auto& display = *editor->spectroGram;
    const auto centre = display.getWidth() / 2;       // 206
    const auto y = 100.0f;

    // Label set 1 shows the bands' centre frequencies and 0 their upper edges; the display starts
    // with the centres. Each press stands in its own braces so that it is over before the next
    // line looks at the result.
    EXPECT_EQ (display.labelSet, 1);
    { HeldMouseButton press (display, { (float) (centre - 17), y }); }
    EXPECT_EQ (display.labelSet, 0);
    EXPECT_FALSE (display.frozen);
    { HeldMouseButton press (display, { (float) (centre + 17), y }); }
    EXPECT_EQ (display.labelSet, 1);

    { HeldMouseButton press (display, { (float) (centre + 18), y }); }
    // The border lies between 17 and 18 pixels from the centre, on both sides. A press outside
    // toggles freezing and leaves the labels alone, just as one inside leaves freezing alone.
    EXPECT_TRUE (display.frozen);
    EXPECT_EQ (display.labelSet, 1);
    { HeldMouseButton press (display, { (float) (centre - 18), y }); }
    EXPECT_FALSE (display.frozen);
}

//==============================================================================
/** The texts of paint() with their font, colour and background, at a scale. */
class ScopioEditorTexts : public ScopioEditor,
                          public ::testing::WithParamInterface<bool>
{
protected:
    // Opens and renders the window once, then looks for each text at its place. The scale s must
    // already be in the saved state; it is used here only to work out the expected positions.
    void checkTexts (float s)
    {
        auto editor = openEditor();
        // If the editor opened at another scale, each position below would be wrong, so the test
        // stops here with one clear failure.
        ASSERT_EQ (editor->getScale(), s);
        const auto image = render (*editor);
        const auto w = editor->getWidth(), h = editor->getHeight();
        const auto cx = w / 2;

        const auto label = contrastOnBackground, caption = contrastOnPanel;
        const juce::Rectangle<int> title (0, 0, w, scaledBy (30.0f, s));
        const juce::Rectangle<int> scaleStrip ((w - editor->getSpectroSide()) / 2, (int) (56.0f * s + 4.0f * s),
                                               editor->getSpectroSide(), scaledBy (12.0f, s));
        // The baseline of the scale strip's texts. The sum is truncated once: at the maximum scale
        // 18.55 + 89.64 = 108.18 gives 108, while truncating each part first would give 18 + 89 =
        // 107.
        const auto u = (int) (12.0f * s + 58.0f * s);

        // The texts are checked as centred, so x is the middle of a text and not its left end. The
        // background is the colour expected behind it, which differs between the title, the window
        // and the panels.
        struct Text { const char* text; juce::Font font; juce::Colour colour, background; int x, baseline; juce::Rectangle<int> area; };
        // Font heights keep their fraction, 10 × 1.5454545 = 15.45, whereas positions are whole
        // pixels.
        const juce::Font scaleFont (10.0f * s), captionFont (10.0f * s, juce::Font::bold), labelFont (18.0f * s, juce::Font::bold);
        const auto everywhere = image.getBounds();

        // The captions sit on the panels, clear of their rounded corners.
        const auto panels = juce::Rectangle<int> (0, h - scaledBy (80.0f, s) + 1, w, scaledBy (55.0f, s) - 1);

        // Positions near the right or the bottom are the real window size less a truncated offset.
        // For "Response" at the maximum scale that is 884 - 43 = 841, while scaling its position
        // of 544 directly would give 840. The decibel marks on the left and the right are not
        // mirror images: 46, 69, 91 from one edge against 47, 71, 93 from the other.
        const Text texts[] = {
            { "Scopio", titleFace (25.0f * s), juce::Colour (0xffeeeeee), juce::Colours::black,
              cx, title.getHeight() / 2 + scaledBy (7.0f, s), title },
            { "TM", scaleFont, juce::Colour (0xffc0c0c0), juce::Colours::black, cx + scaledBy (70.0f, s), title.getHeight() / 2, title },
            { "Stereo", labelFont, label, background, scaledBy (47.0f, s), scaledBy (52.0f, s), everywhere },
            { "Scopio Analyzer", labelFont, label, background, cx, scaledBy (45.0f, s), everywhere },
            { "-12", scaleFont, juce::Colours::white, juce::Colours::black, scaledBy (46.0f, s), u, scaleStrip },
            { "-24", scaleFont, juce::Colours::white, juce::Colours::black, scaledBy (69.0f, s), u, scaleStrip },
            { "-36", scaleFont, juce::Colours::white, juce::Colours::black, scaledBy (91.0f, s), u, scaleStrip },
            { "-48", scaleFont, juce::Colours::white, juce::Colours::black, scaledBy (113.0f, s), u, scaleStrip },
            { "-60", scaleFont, juce::Colours::white, juce::Colours::black, scaledBy (135.0f, s), u, scaleStrip },
            { "Hz", scaleFont, juce::Colours::white, juce::Colours::black, cx, u, scaleStrip },
            { "-12", scaleFont, juce::Colours::white, juce::Colours::black, w - scaledBy (47.0f, s), u, scaleStrip },
            { "-24", scaleFont, juce::Colours::white, juce::Colours::black, w - scaledBy (71.0f, s), u, scaleStrip },
            { "-36", scaleFont, juce::Colours::white, juce::Colours::black, w - scaledBy (93.0f, s), u, scaleStrip },
            { "-48", scaleFont, juce::Colours::white, juce::Colours::black, w - scaledBy (116.0f, s), u, scaleStrip },
            { "-60", scaleFont, juce::Colours::white, juce::Colours::black, w - scaledBy (139.0f, s), u, scaleStrip },
            { "Left", scaleFont, juce::Colour (0xffffff00), juce::Colours::black, scaledBy (177.0f, s), u, scaleStrip },
            { "Right", scaleFont, juce::Colour (0xffffff00), juce::Colours::black, w - scaledBy (178.0f, s), u, scaleStrip },
            { "Response", captionFont, caption, panel, scaledBy (72.0f, s), h - scaledBy (28.0f, s), panels },
            { "Weighting", captionFont, caption, panel, scaledBy (200.0f, s), h - scaledBy (63.0f, s), panels },
            { "Low End", captionFont, caption, panel, scaledBy (200.0f, s), h - scaledBy (41.0f, s), panels },
            { "+3db Shelf", captionFont, caption, panel, scaledBy (200.0f, s), h - scaledBy (31.0f, s), panels },
            { "Band Minimum", captionFont, caption, panel, scaledBy (288.0f, s), h - scaledBy (28.0f, s), panels },
            { "Band Maximum", captionFont, caption, panel, scaledBy (388.0f, s), h - scaledBy (28.0f, s), panels },
        };

        // Uses expectations that don't stop the test, so one run reports all the texts that are
        // wrong.
        for (const auto& t : texts)
            EXPECT_TRUE (textIsDrawn (image, t.text, t.font, t.colour, t.background, t.x, t.baseline,
                                      juce::Justification::centred, t.area)) << "at scale " << s;
    }
};

TEST_P (ScopioEditorTexts, EveryTextIsDrawnWhereAndAsItBelongs)
{
    // The parameter picks between two scales: false is 1.0 and true is the maximum for a user area
    // 1040 high. The scale has to be saved before checkTexts() opens the editor.
    const auto scaledUp = GetParam();

    if (scaledUp)
        setSavedScale ((double) scaleFor1040);

    checkTexts (scaledUp ? scaleFor1040 : 1.0f);
}

// Runs the test once for each value and names the runs One and Maximum in place of a running
// index.
INSTANTIATE_TEST_SUITE_P (Scales, ScopioEditorTexts, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& scale) { return scale.param ? "Maximum" : "One"; });

TEST_F (ScopioEditor, ColoursOfTheWindow)
{
    auto editor = openEditor();
    const auto image = render (*editor);

    // The panel colour darker by 0.95 (each component times 1 / 1.95,
    // truncated) and brighter by 0.25 (255 - (255 - c) x 0.8, truncated).
    const juce::Colour bevelTopLeft (0xff0c1d28), bevelBottomRight (0xff466072);

    // Pixel positions for the window at scale 1. The sides of the bevel are blended at 0.75 over
    // the background, for red on the left 12 × 0.75 + 34 × 0.25 = 17.5; the point between strip
    // and bevel has half that strength, 0.375.
    struct Probe { const char* what; int x, y; juce::Colour colour; };
    const Probe probes[] = {
        { "title strip",                      100, 10,  juce::Colours::black },
        { "background under the title",       100, 33,  background },
        { "background beside the frame",      8,   300, background },
        { "bevel, outer top edge",            100, 56,  bevelTopLeft },
        { "bevel, outer bottom edge",         100, 487, bevelBottomRight },
        { "bevel, left side",                 20,  300, over (bevelTopLeft.withMultipliedAlpha (0.75f), background) },
        { "bevel, right side",                439, 300, over (bevelBottomRight.withMultipliedAlpha (0.75f), background) },
        { "scale strip",                      250, 62,  juce::Colours::black },
        { "between scale strip and bevel",    22,  66,  over (bevelTopLeft.withMultipliedAlpha (0.5f * 0.75f), background) },
        { "response panel",                   21,  540, panel },
        { "between the panels",               127, 540, background },
        { "weighting panel",                  135, 546, panel },
        { "band limit panel",                 439, 500, panel },
        { "bottom strip with no track",       5,   565, background },
    };

    // The tolerance of 1 takes up the rounding of blended colours, where a component such as 17.5
    // may come out as 17 or 18.
    for (const auto& p : probes)
        EXPECT_TRUE (pixelIs (image, p.x, p.y, p.colour, 1)) << p.what;
}

TEST_F (ScopioEditor, BottomStripFollowsTheHostTrack)
{
    // createEditorIfNeeded() also records the editor as the processor's active one, which the
    // direct construction in openEditor() does not do. The caller owns the result.
    std::unique_ptr<juce::AudioProcessorEditor> opened (processor.createEditorIfNeeded());
    // A second, non-owning pointer of the editor's own type; the unique_ptr above stays
    // responsible for deleting it.
    auto* editor = dynamic_cast<ScopioAudioProcessorEditor*> (opened.get());
    ASSERT_NE (editor, nullptr);

    juce::AudioProcessor::TrackProperties track;
    track.name = "Mix Bus";
    track.colour = juce::Colour (0xffd0c040);
    processor.updateTrackProperties (track);

    const auto image = render (*editor);
    // The same pixel shows the window's background in ColoursOfTheWindow, where the host has named
    // no track. Two points at opposite ends show that the colour fills the strip.
    EXPECT_TRUE (pixelIs (image, 5, 565, track.colour));
    EXPECT_TRUE (pixelIs (image, 455, 553, track.colour));
    EXPECT_TRUE (textIsDrawn (image, "Mix Bus", juce::Font (20.0f, juce::Font::bold), juce::Colours::black, track.colour,
                              230, 568, juce::Justification::centred, { 0, 552, 460, 20 }));
}

TEST (ScopioEditorAlone, AMonoInstanceNamesItsLayoutMono)
{
    ScopioAudioProcessor processor;
    // One channel in place of the fixture's default. The label stands at 47, 52, where a stereo
    // instance shows "Stereo".
    ASSERT_TRUE (HostDriver::prepare (processor, 1));
    ScopioAudioProcessorEditor editor (processor, processor.valueTreeState, 1.0f);

    const auto label = contrastOnBackground;
    EXPECT_TRUE (textIsDrawn (render (editor), "Mono", juce::Font (18.0f, juce::Font::bold), label, background, 47, 52,
                              juce::Justification::centred));
}

//==============================================================================
class ScopioDisplay : public ScopioEditor
{
protected:
    /** Geometry of the 412-pixel display at scale 1, as paint() lays it out. */
    static constexpr float side = 412.0f;
    // Half the width of the label column: 412 × 0.07767 / 2 = 16. The members below build on each
    // other, so their order of declaration counts. They give column edges at 190 and 222 and 190 /
    // 100 = 1.9 pixels per decibel.
    const float halfColumn = side * 0.07767f * 0.5f;
    const float columnLeft = (side - 2.0f * halfColumn) * 0.5f;
    const float columnRight = side / 2.0f + halfColumn;
    const float pixelsPerDb = columnLeft / 100.0f;

    /** The bar colour of a level between band limits in decibels (by
        default -50 and -9 dB): blue at the minimum, red at the maximum.
    */
    static juce::Colour barColour (double level, float minDb = -50.0f, float maxDb = -9.0f)
    {
        // Worked out here, apart from SpectroGram::barColour(), so that the drawing is compared
        // with an independent result. The hue falls in a straight line from 0.667 at minDb to 0 at
        // maxDb and is held at the ends outside: -29.5 dB between -50 and -9 is halfway and gives
        // 0.333, green. Brightness follows the linear level, not the decibels, and is full from
        // 0.01 up.
        const auto db = (float) (20.0 * std::log10 (level));
        const auto hue = juce::jlimit (0.0f, 0.6666666f, 0.6666666f - (db - minDb) * 0.6666666f / (maxDb - minDb));
        return juce::Colour (hue, 1.0f, (float) level * 100.0f, (juce::uint8) 191);
    }

    static juce::Colour barOverBlack (double level, float minDb = -50.0f, float maxDb = -9.0f)
    {
        // The bars are partly transparent, so a pixel shows this blend and not the bar colour
        // itself. It holds only where black lies underneath, not on a grid line.
        return over (barColour (level, minDb, maxDb), juce::Colours::black);
    }

    /** The vertical middle of a band's row when 28 bands (48 kHz) fill the display. */
    static int rowMiddle (int band)    { return (int) (side - ((float) band + 0.5f) * side / 28.0f); }

    /** A pixel row three above the foot of a band's row. */
    static int rowFoot (int band)      { return (int) (side - (float) band * side / 28.0f) - 3; }

    /** A frame of 4096 samples as the host plays it: a sine on bin 597
        (6996 Hz, band 21) on the left, one on bin 100 (1172 Hz, band 14) on
        the right.
    */
    static juce::AudioBuffer<float> knownFrame (double leftPeak, double rightPeak)
    {
        juce::AudioBuffer<float> frame (2, 4096);

        // 597 and 100 whole cycles fit into 4096 samples, so each sine lies on a single bin and
        // its neighbours stay empty. That is what makes the expected band levels exact.
        for (int i = 0; i < 4096; ++i)
        {
            frame.setSample (0, i, (float) (leftPeak * std::sin (juce::MathConstants<double>::twoPi * 597.0 * i / 4096.0)));
            frame.setSample (1, i, (float) (rightPeak * std::sin (juce::MathConstants<double>::twoPi * 100.0 * i / 4096.0)));
        }

        return frame;
    }

    /** Plays the frames through the processor in blocks of 512, with one
        tick of the editor's timer after each block, and returns how many
        frames the editor analysed. A frame is handed over with the first
        sample after it, so a block of silence follows the last one.
    */
    static int play (ScopioAudioProcessorEditor& editor, const std::vector<juce::AudioBuffer<float>>& frames)
    {
        // One extra block of silence follows the frames. Without it the last frame would be
        // complete but never handed over, and the count would be one short.
        juce::AudioBuffer<float> blocks (2, 4096 * (int) frames.size() + 512);
        blocks.clear();

        for (size_t f = 0; f < frames.size(); ++f)
            for (int ch = 0; ch < 2; ++ch)
                blocks.copyFrom (ch, 4096 * (int) f, frames[f], ch, 0, 4096);

        int analysed = 0;

        for (int start = 0; start < blocks.getNumSamples(); start += 512)
        {
            juce::AudioBuffer<float> block (2, 512);

            for (int ch = 0; ch < 2; ++ch)
                block.copyFrom (ch, 0, blocks, ch, start, 512);

            HostDriver::process (editor.processor, block);
            // Ticking after each block collects a frame as soon as it is handed over, long before
            // the next one is complete eight blocks later. The returned count lets a test confirm
            // that none was lost.
            analysed += editor.takeFrame() ? 1 : 0;
        }

        return analysed;
    }

    /** The largest difference of red, green or blue between two colours. */
    static int colourDistance (juce::Colour a, juce::Colour b)
    {
        // Takes the largest single difference and not the sum, so a distance above 40 means that
        // at least one component is clearly different.
        return juce::jmax (std::abs ((int) a.getRed() - (int) b.getRed()),
                           std::abs ((int) a.getGreen() - (int) b.getGreen()),
                           std::abs ((int) a.getBlue() - (int) b.getBlue()));
    }
};

TEST_F (ScopioDisplay, BeforeTheFirstFrameOnlyTheGridAndTheColumnEdgesShow)
{
    auto editor = openEditor();
    auto& display = *editor->spectroGram;
    const auto image = render (display);

    ASSERT_EQ (display.getAnalysis().getNumBands(), 0);
    EXPECT_NEAR (columnLeft, 190.0f, 1.0e-3f);
    EXPECT_NEAR (pixelsPerDb, 1.9f, 1.0e-5f);

    // Grid: -60 dB lies 40 dB in from each column edge, on whole pixels.
    EXPECT_TRUE (pixelIs (image, 114, 300, juce::Colour (0xff808080), 1));
    // 40 dB × 1.9 = 76 pixels: 190 - 76 = 114 on the left and 222 + 76 = 298 on the right. The
    // points at 100 and 330 lie between grid lines.
    EXPECT_TRUE (pixelIs (image, 298, 300, juce::Colour (0xff808080), 1));
    EXPECT_TRUE (pixelIs (image, 100, 300, juce::Colours::black));
    EXPECT_TRUE (pixelIs (image, 330, 300, juce::Colours::black));

    // The outlines run straight up the column edges (190 and 222), a white
    // line of one pixel shared by two pixel columns; the column is empty.
    for (auto edge : { 189, 221 })
    {
        // The line is centred on the border between two pixel columns, and each gets a part of the
        // white. The sum of both is checked, because how the line is split between them may vary
        // slightly. Equal red and blue mean that the line has no tint.
        const auto a = image.getPixelAt (edge, 200), b = image.getPixelAt (edge + 1, 200);
        EXPECT_EQ (a.getRed(), a.getBlue());
        EXPECT_NEAR ((int) a.getRed() + (int) b.getRed(), 255, 4) << edge;
        EXPECT_TRUE (pixelIs (image, edge - 1, 200, juce::Colours::black));
        EXPECT_TRUE (pixelIs (image, edge + 2, 200, juce::Colours::black));
    }

    // The range from 194 to 217 lies inside the column, clear of both outlines. With no bands
    // analysed yet, no labels may be there.
    for (int y = 0; y < 412; y += 3)
        for (int x = 194; x < 218; ++x)
            ASSERT_TRUE (pixelIs (image, x, y, juce::Colours::black));
}

TEST_F (ScopioDisplay, AKnownFrameDrawsItsBarsLengthsColoursAndLabels)
{
    auto editor = openEditor();
    auto& display = *editor->spectroGram;

    // Left: peak 0.1 on bin 597 (band 21, 123 bins); right: peak 0.05 on bin
    // 100 (band 14, bins 95 to 118). Pink weighting on: +21 and +14 dB.
    scopio::AnalysisFrame frame {};

    // Only the first 4096 samples are filled; the rest of the frame is the transform's workspace
    // and stays at zero.
    for (int i = 0; i < scopio::fftSize; ++i)
    {
        frame[0][(size_t) i] = (float) (0.1 * std::sin (juce::MathConstants<double>::twoPi * 597.0 * i / 4096.0));
        frame[1][(size_t) i] = (float) (0.05 * std::sin (juce::MathConstants<double>::twoPi * 100.0 * i / 4096.0));
    }

    // Goes straight to the display, without the FIFO or the timer, so the test controls exactly
    // what is analysed.
    display.analyseFrame (frame);
    ASSERT_EQ (display.getAnalysis().getNumBands(), 28);

    // A sine of peak 0.1 has a magnitude of 0.05 in its bin. The RMS over the 123 bins of the band
    // divides it by the root of 123, and +21 dB of weighting multiplies it by 10^(21/20). The
    // result is 0.0506, or -25.9 dB.
    const auto left = 0.05 / std::sqrt (123.0) * std::pow (10.0, 1.05);
    const auto right = 0.025 / std::sqrt (24.0) * std::pow (10.0, 0.7);
    ASSERT_NEAR (display.getAnalysis().getBandLevel (0, 21), left, 1.0e-5);
    ASSERT_NEAR (display.getAnalysis().getBandLevel (1, 14), right, 1.0e-5);

    const auto image = render (display);
    const auto bandHeight = side / 28.0f;

    // The left bar of band 21 runs out from the column to -25.9 dB.
    const auto leftEnd = columnLeft - (float) (20.0 * std::log10 (left) + 100.0) * pixelsPerDb;
    // 190 - (100 - 25.9) × 1.9 = 49.3. The bar therefore covers x = 55 and x = 180, and x = 43
    // lies beyond its end.
    EXPECT_NEAR (leftEnd, 49.3f, 0.1f);
    const auto y21 = rowMiddle (21);
    EXPECT_TRUE (pixelIs (image, 55, y21, barOverBlack (left), 2));
    EXPECT_TRUE (pixelIs (image, 180, y21, barOverBlack (left), 2));
    EXPECT_TRUE (pixelIs (image, 43, y21, juce::Colours::black));
    EXPECT_TRUE (pixelIs (image, 55, rowMiddle (19), juce::Colours::black)) << "other rows are empty";
    EXPECT_TRUE (pixelIs (image, 300, y21, juce::Colours::black)) << "the right channel is silent there";

    // The right bar of band 14 runs out to -31.8 dB.
    const auto rightEnd = columnRight + (float) (20.0 * std::log10 (right) + 100.0) * pixelsPerDb;
    // 222 + (100 - 31.8) × 1.9 = 351.5, so x = 340 is still inside the bar and x = 360 is outside.
    EXPECT_NEAR (rightEnd, 351.5f, 0.2f);
    const auto y14 = rowMiddle (14);
    EXPECT_TRUE (pixelIs (image, 230, y14, barOverBlack (right), 2));
    EXPECT_TRUE (pixelIs (image, 340, y14, barOverBlack (right), 2));
    EXPECT_TRUE (pixelIs (image, 360, y14, juce::Colours::black));

    // The grid shows through the bar: -60 dB lies on x = 298.
    EXPECT_TRUE (pixelIs (image, 298, y14, over (barColour (right), juce::Colour (0xff808080)), 2));

    // Every row carries its centre frequency in the column; a click on the
    // centre switches to the upper edges.
    const juce::Font labelFont (halfColumn / 1.6f);
    // A label sits three pixels above the foot of its row. Band 0 is the lowest row, with its
    // baseline at 409; for band 21 it is 412 - 309 - 3 = 100.
    const auto labelBaseline = [&] (int band) { return (int) (side - (float) band * bandHeight - 3.0f); };
    // Starts two pixels in and is three narrower than the column, which keeps the white outlines
    // at its edges out of the text check.
    const juce::Rectangle<int> column ((int) columnLeft + 2, 0, (int) (2.0f * halfColumn) - 3, 412);

    for (auto [band, text] : { std::pair { 0, "40" }, { 13, "991" }, { 21, "6305" }, { 27, "23025" } })
        EXPECT_TRUE (textIsDrawn (image, text, labelFont, juce::Colours::white, juce::Colours::black, 206, labelBaseline (band),
                                  juce::Justification::centred, column)) << band;

    // Sets the field directly in place of a click. The bands stay as analysed and only the texts
    // change.
    display.labelSet = 0;
    const auto edges = render (display);

    for (auto [band, text] : { std::pair { 0, "53" }, { 21, "7030" }, { 27, "24000" } })
        EXPECT_TRUE (textIsDrawn (edges, text, labelFont, juce::Colours::white, juce::Colours::black, 206, labelBaseline (band),
                                  juce::Justification::centred, column)) << band;
}

TEST_F (ScopioDisplay, TheBandLimitSlidersSetTheColourScaleOfTheBars)
{
    // The known frame: left band 21 at -25.9 dB, right band 14 at -31.8 dB.
    // Each slider moved to an end of its range colours the same bars anew.
    const auto left = 0.05 / std::sqrt (123.0) * std::pow (10.0, 1.05);
    const auto right = 0.025 / std::sqrt (24.0) * std::pow (10.0, 0.7);

    struct Case { const char* what; const char* minimumText; const char* maximumText; float minDb, maxDb; };
    const Case cases[] = {
        { "both at their defaults",            "-50", "-9",  -50.0f, -9.0f },
        { "Band Minimum at its top, -33 dB",   "-33", "-9",  -33.0f, -9.0f },
        { "Band Maximum at its foot, -27 dB",  "-50", "-27", -50.0f, -27.0f },
        { "Band Minimum at its foot, -66 dB",  "-66", "-9",  -66.0f, -9.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new processor and editor for each case: held magnitudes and slider positions of one
        // case would otherwise carry over into the next.
        ScopioAudioProcessor scopio;
        ASSERT_TRUE (HostDriver::prepare (scopio));
        ScopioAudioProcessorEditor editor (scopio, scopio.valueTreeState, 1.0f);

        // The limits go in as typed text, so the slider's parsing, its parameter and the display's
        // colour scale are tested as one chain. They are set before the frame is played.
        for (auto [slider, text] : { std::pair { &editor.bandMinSlider, c.minimumText }, { &editor.bandMaxSlider, c.maximumText } })
            slider->setValue (slider->getValueFromText (text), juce::sendNotificationSync);

        ASSERT_EQ (play (editor, { knownFrame (0.1, 0.05) }), 1);
        const auto image = render (*editor.spectroGram);

        // Away from the defaults the colours must differ, or the case shows nothing.
        if (c.minDb != -50.0f || c.maxDb != -9.0f)
        {
            // A guard on the test itself. With the minimum moved to -33 dB the left bar at -25.9
            // dB changes its hue from 0.27 to 0.47; if the colours were nearly equal, the pixel
            // checks below would pass even with a slider that does nothing.
            ASSERT_GT (colourDistance (barOverBlack (left, c.minDb, c.maxDb), barOverBlack (left)), 40);
            ASSERT_GT (colourDistance (barOverBlack (right, c.minDb, c.maxDb), barOverBlack (right)), 40);
        }

        // Near the outer end of each bar and the foot of its row, clear of the
        // outline that climbs across the row from the column to the bar's end.
        EXPECT_TRUE (pixelIs (image, 60, rowFoot (21), barOverBlack (left, c.minDb, c.maxDb), 2));
        EXPECT_TRUE (pixelIs (image, 338, rowFoot (14), barOverBlack (right, c.minDb, c.maxDb), 2));
    }
}

TEST_F (ScopioDisplay, TheResponseSliderSetsHowFastTheBarsFall)
{
    // A loud frame, then four silent ones: the held magnitude of bin 597 and
    // with it the left bar of band 21 fall by the response per frame, from
    // -25.9 dB. The bar ends where its level lies on the -100 to 0 dB scale.
    const auto loud = 0.05 / std::sqrt (123.0) * std::pow (10.0, 1.05);
    const auto silence = knownFrame (0.0, 0.0);

    struct Case { const char* text; double response; };

    for (const auto& c : { Case { "0.97", 0.97 }, Case { "0.8", 0.8 }, Case { "0.9", 0.9 } })
    {
        SCOPED_TRACE (c.text);
        ScopioAudioProcessor scopio;
        ASSERT_TRUE (HostDriver::prepare (scopio));
        ScopioAudioProcessorEditor editor (scopio, scopio.valueTreeState, 1.0f);
        editor.responseSlider.setValue (editor.responseSlider.getValueFromText (c.text), juce::sendNotificationSync);

        // One loud and four silent frames must all be analysed, because the expected level counts
        // exactly four decays. A lost frame would leave the bar too long.
        ASSERT_EQ (play (editor, { knownFrame (0.1, 0.05), silence, silence, silence, silence }), 5);
        const auto image = render (*editor.spectroGram);

        // At a response of 0.8 the factor is 0.8^4 = 0.41, or -7.8 dB. The bar falls from -25.9 to
        // -33.7 dB, and its end moves from x = 49 to x = 64. The weighting is the same for each
        // frame and drops out.
        const auto level = loud * std::pow (c.response, 4.0);
        const auto end = columnLeft - (float) (20.0 * std::log10 (level) + 100.0) * pixelsPerDb;
        const auto y = rowMiddle (21);

        // Three pixels inside the end must be bar and three outside black, which fixes the end to
        // within a few pixels.
        EXPECT_TRUE (pixelIs (image, (int) end + 3, y, barOverBlack (level), 2)) << "bar end " << end;
        EXPECT_TRUE (pixelIs (image, (int) end - 3, y, juce::Colours::black)) << "bar end " << end;
    }
}

TEST_F (ScopioDisplay, LevelsBelowMinus100DecibelsDrawAsSilenceDoes)
{
    // The bar scale ends at -100 dB: a band at -180 dB is drawn exactly as a
    // silent one, not as a bar that runs backwards through the column.
    const auto drawnAfter = [] (double peak)
    {
        ScopioAudioProcessor scopio;
        // The lambda returns an image, so GoogleTest's fatal assertions, which need a void
        // function, can't be used in it.
        EXPECT_TRUE (HostDriver::prepare (scopio));
        ScopioAudioProcessorEditor editor (scopio, scopio.valueTreeState, 1.0f);
        EXPECT_EQ (play (editor, { knownFrame (peak, peak) }), 1);

        const auto& analysis = editor.spectroGram->getAnalysis();
        EXPECT_EQ (analysis.getNumBands(), 28);
        // Makes sure that the faint frame really leaves a level above zero. Otherwise the
        // comparison below would set silence against silence and prove nothing.
        EXPECT_EQ (analysis.getBandLevel (0, 21) > 0.0f, peak > 0.0);
        EXPECT_LT (analysis.getBandLevel (0, 21), 1.0e-8f);
        return render (*editor.spectroGram);
    };

    // A peak of 2.0e-9 gives a bin magnitude of 1.0e-9. In band 21 the division by the root of 123
    // and the +21 dB of weighting nearly cancel, so the level stays at about -180 dB.
    const auto faint = drawnAfter (2.0e-9);
    const auto silent = drawnAfter (0.0);

    for (int y = 0; y < 412; ++y)
        for (int x = 0; x < 412; ++x)
            ASSERT_EQ (faint.getPixelAt (x, y), silent.getPixelAt (x, y)) << x << ", " << y;
}

TEST_F (ScopioDisplay, BarColoursRunFromBlueAtTheMinimumToRedAtTheMaximum)
{
    // Levels of 0.01 and more are at full brightness.
    EXPECT_EQ (SpectroGram::barColour (-50.0f, 0.5f, -50.0f, -9.0f), juce::Colour (0.6666666f, 1.0f, 1.0f, (juce::uint8) 191));
    // 20 dB below the minimum the hue stays at blue. The level is passed apart from the decibels
    // and need not match them: the hue comes from the first argument and the brightness from the
    // second.
    EXPECT_EQ (SpectroGram::barColour (-70.0f, 0.5f, -50.0f, -9.0f), juce::Colour (0.6666666f, 1.0f, 1.0f, (juce::uint8) 191));
    EXPECT_EQ (SpectroGram::barColour (-9.0f, 0.5f, -50.0f, -9.0f), juce::Colour (0xbfff0000));
    EXPECT_EQ (SpectroGram::barColour (0.0f, 1.0f, -50.0f, -9.0f), juce::Colour (0xbfff0000));
    // -29.5 dB is the middle between -50 and -9, so the hue is half of 0.667, which is green.
    EXPECT_EQ (SpectroGram::barColour (-29.5f, 0.5f, -50.0f, -9.0f), juce::Colour (0.3333333f, 1.0f, 1.0f, (juce::uint8) 191));

    // Below 0.01 (-40 dB) the colour darkens towards black.
    const auto dim = SpectroGram::barColour (-46.0f, 0.005f, -50.0f, -9.0f);
    // 0.005 × 100 = 0.5: half the brightness at half of 0.01. The alpha stays at 191, so a dim bar
    // is darker but not more transparent.
    EXPECT_NEAR (dim.getBrightness(), 0.5f, 0.01f);
    EXPECT_EQ (dim.getAlpha(), 191);

}

} // namespace velmora::test
