/*
 * Checks the small text buttons of the plugin editors: a toggle and a bypass button tied to a
 * parameter, a help button and an information button, together with the functions that build the
 * help address and the information text. The parameter buttons are driven from both ends, by a
 * click and by a change on the processor, and must show the same state either way. Clicks on the
 * help and information buttons go to recording subclasses, so a test can read what would have been
 * opened or shown.
 */
#include "HeldMouseButton.h"

#include "controls/BypassTextButton.h"
#include "controls/HelpButton.h"
#include "controls/InformationButton.h"
#include "controls/InformationText.h"
#include "controls/MakerDetails.h"
#include "controls/SharedSliderLookAndFeel.h"
#include "controls/ToggleTextButton.h"

#include "SiboAudioProcessor.h"
#include "SqueezelAudioProcessor.h"
#include "support/HostDriver.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace velmora;
using velmora::test::click;

namespace
{
    // GoogleTest builds a new fixture for each test, so a parameter changed in one test does not
    // carry over into the next.
    class TextButtonTest : public ::testing::Test
    {
    protected:
        // Holds the shared look alive for the whole test. It is declared before the processor and
        // so outlives it, and the colour checks read it as the reference for the base colours.
        juce::SharedResourcePointer<SharedSliderLookAndFeel> sharedLook;
        SiboAudioProcessor processor;
    };

    void setParameter (SiboAudioProcessor& processor, const juce::String& id, float value)
    {
        velmora::test::HostDriver::setParameter (processor, id, value);
    }
}

//==============================================================================
TEST_F (TextButtonTest, ToggleStartsOffWithItsColoursAndTooltip)
{
    // The text for the on state comes first and the text for the off state second, so a new button
    // shows "RMS Avg".
    ToggleTextButton button ("Peak Avg", "RMS Avg", "Selects RMS average or Peak average processing.");

    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (button.getButtonText(), "RMS Avg");
    EXPECT_TRUE (button.getClickingTogglesState());
    EXPECT_EQ (button.getTooltip(), "Selects RMS average or Peak average processing.");
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff6495ed));
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId), juce::Colour (0xffffff00));
    // JUCE looks a colour up in the look and feel when the component has none of its own, so
    // equality means that the off state keeps the shared colour.
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId),
               sharedLook->lookAndFeel.findColour (juce::TextButton::buttonColourId)) << "off colour is the base's";
}

TEST_F (TextButtonTest, ToggleTextNamesTheStateOfItsParameter)
{
    // The parameter is switched on before the attachment exists, so the first checks cover the
    // initial update that an attachment sends to its button when it is built.
    setParameter (processor, "mode", 1.0f);

    ToggleTextButton button ("Peak Avg", "RMS Avg", "tip");
    button.setBounds (0, 0, 66, 20);
    button.setVisible (true);
    // Must be declared after the button: locals are destroyed in reverse order, and the attachment
    // has to stop listening while its button still exists.
    juce::AudioProcessorValueTreeState::ButtonAttachment attachment (processor.valueTreeState, "mode", button);

    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (button.getButtonText(), "Peak Avg") << "as soon as the attachment sets the state";

    // From here the change runs from button to parameter: the click switches the state off, and
    // the attachment writes 0 to "mode".
    click (button);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (button.getButtonText(), "RMS Avg");
    EXPECT_EQ (velmora::test::HostDriver::getParameter (processor, "mode"), 0.0f);

    // Now the change runs the other way, from parameter to button. The text is read straight
    // afterwards, which works because a JUCE attachment updates its control at once for a change
    // made on the message thread.
    setParameter (processor, "mode", 1.0f);    // host automation
    EXPECT_EQ (button.getButtonText(), "Peak Avg");

    setParameter (processor, "mode", 0.0f);
    EXPECT_EQ (button.getButtonText(), "RMS Avg");
}

//==============================================================================
TEST_F (TextButtonTest, BypassShowsActiveInBaseColoursAndBypassedInWhiteOnDarkRed)
{
    BypassTextButton<SiboAudioProcessor> button (processor);
    button.setBounds (0, 0, 66, 20);
    button.setVisible (true);
    juce::AudioProcessorValueTreeState::ButtonAttachment attachment (processor.valueTreeState, "bypass", button);

    EXPECT_EQ (button.getButtonText(), "Active");
    EXPECT_TRUE (button.getClickingTogglesState());
    EXPECT_EQ (button.getTooltip(), "Enables internal bypassing.");
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId),
               sharedLook->lookAndFeel.findColour (juce::TextButton::buttonColourId));
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId),
               sharedLook->lookAndFeel.findColour (juce::TextButton::textColourOffId));

    // Painted before the click, so that the two images differ only by the button's state. Both
    // start out fully transparent.
    juce::Image off (juce::Image::ARGB, 66, 20, true);
    {
        // The inner block ends the Graphics before a pixel is read, since a context may finish its
        // drawing only when it is destroyed.
        juce::Graphics g (off);
        button.paintEntireComponent (g, true);
    }

    click (button);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (button.getButtonText(), "Bypassed");
    EXPECT_EQ (velmora::test::HostDriver::getParameter (processor, "bypass"), 1.0f);
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff8b0000));
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId), juce::Colour (0xffffffff));

    juce::Image on (juce::Image::ARGB, 66, 20, true);
    {
        juce::Graphics g (on);
        button.paintEntireComponent (g, true);
    }

    // Away from the text, the face: the base's light blue when off, dark red when on.
    const auto offFace = off.getPixelAt (4, 10), onFace = on.getPixelAt (4, 10);
    // Compares channels rather than exact colours, because the look may shade the face.
    EXPECT_GT (offFace.getBlue(), offFace.getRed());
    // The plain colour 8b0000 has red 139 and green 0, so it clears the bound of 2 x 0 + 40 with
    // room left for shading.
    EXPECT_GT (onFace.getRed(), 2 * onFace.getGreen() + 40);
    EXPECT_EQ (onFace.getGreen(), onFace.getBlue());
    // An upper limit on red tells the dark red from a bright one: 139 is below 192, while a full
    // red of 255 is not.
    EXPECT_LT (onFace.getRed(), 0xc0);

    setParameter (processor, "bypass", 0.0f);
    EXPECT_EQ (button.getButtonText(), "Active");
}

//==============================================================================
namespace
{
    /** A help button that records what it would open. */
    struct RecordingHelpButton : HelpButton
    {
        using HelpButton::HelpButton;
        // Replaces the real opening, so a test run starts no browser. Passing true keeps the query
        // part of the address in the recorded text.
        void openInBrowser (const juce::URL& url) override    { opened.add (url.toString (true)); }
        juce::StringArray opened;
    };
}

TEST (HelpButtonTest, ShowsAQuestionMarkAndTheAddressInItsTooltip)
{
    HelpButton button (juce::URL ("https://help.example.org/HelpManuals/Help-Sibo.cshtml"));

    EXPECT_EQ (button.getButtonText(), "?");
    EXPECT_EQ (button.getTooltip(), "Display online help page.\nhttps://help.example.org/HelpManuals/Help-Sibo.cshtml");
    EXPECT_FALSE (button.getClickingTogglesState());
}

TEST (HelpButtonTest, ClickOpensTheAddressOnce)
{
    // The query "?lang=en" is there to show that parameters reach the browser call unchanged.
    RecordingHelpButton button (juce::URL ("https://help.example.org/HelpManuals/Help-Sibo.cshtml?lang=en"));
    button.setBounds (0, 0, 18, 20);
    button.setVisible (true);

    click (button);

    ASSERT_EQ (button.opened.size(), 1);
    EXPECT_EQ (button.opened[0], "https://help.example.org/HelpManuals/Help-Sibo.cshtml?lang=en");
}

TEST (HelpButtonTest, EmptyAddressHasTheBareTooltipAndOpensNothing)
{
    // The braces matter: with round brackets around juce::URL() this line would declare a function
    // instead of a button.
    RecordingHelpButton button { juce::URL() };
    button.setBounds (0, 0, 18, 20);
    button.setVisible (true);

    // The line break stays although no address follows it, so the tooltip is the fixed text with
    // an empty second line.
    EXPECT_EQ (button.getTooltip(), "Display online help page.\n");

    click (button);
    EXPECT_TRUE (button.opened.isEmpty());
}

// That the host is the build's own setting: MakerSettingsTests.cpp.
TEST (HelpPageTest, IsTheHostFollowedByTheProductsPage)
{
    struct Case { const char* product; const char* path; };

    // The product name goes into the page name, but without its punctuation: "Zingo!" gives
    // Help-Zingo.
    for (const auto& c : { Case { "Sibo", "/HelpManuals/Help-Sibo.cshtml" },
                           Case { "Zingo!", "/HelpManuals/Help-Zingo.cshtml" },
                           Case { "Scopio", "/HelpManuals/Help-Scopio.cshtml" } })
        EXPECT_EQ (maker::helpPageOn ("https://help.example.org", c.product).toString (true),
                   juce::String ("https://help.example.org") + c.path);
}

TEST (HelpPageTest, NoHelpHostGivesAnEmptyAddress)
{
    // An empty host must not leave a bare path behind. The empty result is the kind of address for
    // which the help button opens nothing.
    EXPECT_TRUE (maker::helpPageOn ({}, "Sibo").toString (true).isEmpty());
}

//==============================================================================
TEST (InformationTextTest, FormatNamesByWrapperType)
{
    using P = juce::AudioProcessor;

    struct Case { P::WrapperType type; const char* name; };

    for (const auto& c : { Case { P::wrapperType_VST, "VST" },
                           Case { P::wrapperType_VST3, "VST3" },
                           Case { P::wrapperType_AudioUnit, "AU" },
                           Case { P::wrapperType_AAX, "AAX" },
                           Case { P::wrapperType_Undefined, "???" },
                           Case { P::wrapperType_AudioUnitv3, "???" },
                           Case { P::wrapperType_Standalone, "???" },
                           Case { P::wrapperType_Unity, "???" },
                           Case { P::wrapperType_LV2, "???" } })
        EXPECT_EQ (formatNameOf (c.type), c.name) << (int) c.type;
}

TEST (InformationTextTest, EightLinesJoinedByCarriageReturnLineFeed)
{
    const auto text = informationText (juce::AudioProcessor::wrapperType_AAX, "1.6.2", "studio-pc", 48000.0, true);

    // Starts from a juce::String so that the pieces after it are joined by its + operator; two
    // plain string literals could not be added.
    const auto expected = juce::String ("AAX V1.6.2\r\n"
                                        "Computer Name: studio-pc\r\n"
                                        "Sample Rate: 48000\r\n"
                                        "Double Precision: Yes\r\n"
                                        "-------------------------------\r\n"
                                        "VELMORA\r\n")
                        + EXPECTED_MAKER_WEBSITE + "\r\n"
                        + "Contact: " + EXPECTED_MAKER_EMAIL;

    EXPECT_EQ (text, expected);
    EXPECT_FALSE (text.endsWith ("\n"));
    // Seven line breaks separate eight lines, and the last line has none after it.
    EXPECT_EQ (juce::StringArray::fromTokens (text, "\n", {}).size(), 8);
}

TEST (InformationTextTest, SampleRatesShowWithoutDecimalsAndEmptyNameStaysEmpty)
{
    struct Case { double rate; const char* shown; };

    // Whole rates lose their decimal part, 44100.0 becoming "44100", but a real fraction such as
    // 22050.5 is kept and not rounded.
    for (const auto& c : { Case { 44100.0, "44100" }, Case { 48000.0, "48000" }, Case { 96000.0, "96000" },
                           Case { 0.0, "0" }, Case { 22050.5, "22050.5" } })
    {
        const auto lines = juce::StringArray::fromLines (informationText (juce::AudioProcessor::wrapperType_VST, "2.4.2", {}, c.rate, false));
        EXPECT_EQ (lines[0], "VST V2.4.2");
        EXPECT_EQ (lines[1], "Computer Name: ");
        EXPECT_EQ (lines[2], juce::String ("Sample Rate: ") + c.shown);
        EXPECT_EQ (lines[3], "Double Precision: No");
    }
}

namespace
{
    /** An information button that records what it would show. */
    struct RecordingInformationButton : ProductInformationButton
    {
        using ProductInformationButton::ProductInformationButton;
        // Takes the place of the real display, so the click leaves only a recorded text and the
        // test can go on.
        void showInformation (const juce::String& information) override    { shown.add (information); }
        juce::StringArray shown;
    };

    juce::String hostName()
    {
        // One byte less than the buffer is offered, because gethostname may leave a cut name
        // without its terminator; the zeroed last byte then ends the string.
        char name[256] = {};
        return gethostname (name, sizeof (name) - 1) == 0 ? juce::String (name) : juce::String();
    }
}

TEST_F (TextButtonTest, InformationButtonDescribesTheProcessorAsItIsWhenBuilt)
{
    // Built while the processor is still unprepared. The text is put together at this moment,
    // which the checks after prepare() rely on.
    InformationButton<SiboAudioProcessor> button (processor);

    EXPECT_EQ (button.getButtonText(), "I");
    EXPECT_EQ (button.getTooltip(), "Displays information about this plugin.");
    EXPECT_FALSE (button.getClickingTogglesState());

    auto lines = juce::StringArray::fromLines (button.getInformationText());
    EXPECT_EQ (lines[0], "??? V1.6.2") << "not loaded by a format client";
    EXPECT_EQ (lines[1], "Computer Name: " + hostName());
    EXPECT_EQ (lines[2], "Sample Rate: 44100") << "before the host prepares the processor";
    EXPECT_EQ (lines[3], "Double Precision: No");

    // A later change shows only in the next editor's button.
    ASSERT_TRUE (velmora::test::HostDriver::prepare (processor, 2, true, 48000.0, 512));
    EXPECT_EQ (juce::StringArray::fromLines (button.getInformationText())[2], "Sample Rate: 44100");

    // A second button on the same processor picks up the new rate and precision, while the first
    // keeps its old text.
    InformationButton<SiboAudioProcessor> next (processor);
    lines = juce::StringArray::fromLines (next.getInformationText());
    EXPECT_EQ (lines[2], "Sample Rate: 48000");
    EXPECT_EQ (lines[3], "Double Precision: Yes");
}

TEST (InformationButtonTest, ShowsTheVersionOfTheProductItDescribes)
{
    SiboAudioProcessor sibo;
    SqueezelAudioProcessor squeezel;

    // Both processors live in one program, so the version must come from the product and not from
    // a setting common to the build.
    EXPECT_TRUE (InformationButton<SiboAudioProcessor> (sibo).getInformationText().startsWith ("??? V1.6.2\r\n"));
    EXPECT_TRUE (InformationButton<SqueezelAudioProcessor> (squeezel).getInformationText().startsWith ("??? V2.4.2\r\n"));
}

TEST (InformationButtonTest, NamesTheFormatTheProcessorWasCreatedFor)
{
    // JUCE keeps this type in a static that the next AudioProcessor takes over in its constructor,
    // so it has to be set before the processor is built.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
    SiboAudioProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    InformationButton<SiboAudioProcessor> button (processor);
    EXPECT_TRUE (button.getInformationText().startsWith ("VST3 V1.6.2\r\n"));
}

TEST_F (TextButtonTest, InformationClickShowsTheTextBuiltAtConstruction)
{
    RecordingInformationButton button (processor);
    button.setBounds (0, 0, 18, 20);
    button.setVisible (true);

    click (button);

    ASSERT_EQ (button.shown.size(), 1);
    // Compared with the button's own text and not a literal, so the check holds on any computer
    // name.
    EXPECT_EQ (button.shown[0], button.getInformationText());
}
