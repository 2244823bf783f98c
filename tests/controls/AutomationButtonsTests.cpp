/*
 * Drives an AutomationButtons panel bound to a real SiboAudioProcessor and checks its layout, its
 * colours and the link between its three radio buttons and the flags automationEnabled and
 * automationWrite. The link has two directions: a click writes the flags at once, while
 * timerCallback reads them back and updates the buttons and the group's caption. The tests call
 * timerCallback by hand, so they can look at the panel both before and after a tick. The fixture
 * gives each test a fresh processor and panel, and some tests open a second panel on the same
 * processor to stand for a reopened editor.
 */
#include "HeldMouseButton.h"

#include "dynamics/editor/AutomationButtons.h"
#include "controls/SharedSliderLookAndFeel.h"

#include "SiboAudioProcessor.h"

#include <gtest/gtest.h>

using namespace velmora;

namespace
{
    const juce::Colour captionOn { 0xffffff00 }, captionOff { 0xffb6b600 };

    class AutomationButtonsTest : public ::testing::Test
    {
    protected:
        AutomationButtonsTest()
        {
            // The size equals the group's expected bounds; the last test gives the panel another
            // size to show that the layout does not depend on it.
            panel.setBounds (0, 0, 156, 44);
            panel.setVisible (true);
        }

        // Finds a direct child of the fixture's panel by both name and type; a child with the
        // right name but another type is passed over. Throwing when there is none makes the test
        // fail with the missing name instead of using a null pointer.
        template <typename ComponentType>
        ComponentType& child (const juce::String& name)
        {
            for (auto* c : panel.getChildren())
                if (c->getName() == name)
                    if (auto* typed = dynamic_cast<ComponentType*> (c))
                        return *typed;

            throw std::runtime_error (("no child " + name).toStdString());
        }

        juce::TextButton& button (const juce::String& text)    { return child<juce::TextButton> (text); }
        juce::GroupComponent& group()                         { return child<juce::GroupComponent> ("group"); }

        juce::Colour caption()    { return group().findColour (juce::GroupComponent::textColourId); }

        /** Which of Off, Read and Write are on, as three letters: "O--", "-R-", "--W". */
        juce::String buttonsOn()
        {
            // The first operand has to be a juce::String, since + cannot join two plain character
            // pointers.
            return juce::String (button ("Off").getToggleState() ? "O" : "-")
                 + (button ("Read").getToggleState() ? "R" : "-")
                 + (button ("Write").getToggleState() ? "W" : "-");
        }

        // Writes the processor's flags without going through a button, as a change from elsewhere
        // would. The panel shows it after the next timerCallback.
        void setFlags (bool enabled, bool write)
        {
            processor.automationEnabled = enabled;
            processor.automationWrite = write;
        }

        // Members are destroyed in reverse order, so the panel goes before the processor it was
        // built on, and the shared look goes last. Keep this order.
        juce::SharedResourcePointer<SharedSliderLookAndFeel> sharedLook;
        SiboAudioProcessor processor;
        AutomationButtons<SiboAudioProcessor> panel { processor };
    };
}

//==============================================================================
TEST_F (AutomationButtonsTest, BuildsTheGroupAndThreeConnectedRadioButtons)
{
    EXPECT_EQ (group().getText(), "Automation");
    EXPECT_EQ (group().getBounds(), juce::Rectangle<int> (0, 0, 156, 44));
    EXPECT_EQ (group().getTextLabelPosition(), juce::Justification::centred);
    EXPECT_EQ (caption(), captionOff);

    struct Expected
    {
        const char* text;
        juce::Rectangle<int> bounds;
        int connectedEdges;
        juce::uint32 buttonColour, onColour;
        const char* tooltip;
    };

    // The buttons adjoin: 12 + 44 = 56 and 56 + 44 = 100. The row ends at 144, which leaves 12
    // pixels on both sides of the 156 wide group. The connected edges match: Off joins on its
    // right, Read on both sides, Write on its left.
    const Expected expected[] {
        { "Off", { 12, 16, 44, 18 }, juce::Button::ConnectedOnRight, 0xff555555, 0xffd3d3d3,
          "Turns Off Dynamics parameter automation." },
        { "Read", { 56, 16, 44, 18 }, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, 0xff004700, 0xff48a448,
          "Enables reading of Dynamics parameter automation data." },
        { "Write", { 100, 16, 44, 18 }, juce::Button::ConnectedOnLeft, 0xff630000, 0xffff4848,
          "Enables writing of Dynamics parameter automation data,\nif Dynamics automation is enabled in the DAW." },
    };

    for (const auto& e : expected)
    {
        auto& b = button (e.text);
        EXPECT_EQ (b.getButtonText(), e.text);
        EXPECT_EQ (b.getBounds(), e.bounds) << e.text;
        EXPECT_EQ (b.getConnectedEdgeFlags(), e.connectedEdges) << e.text;
        EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId), juce::Colour (e.buttonColour)) << e.text;
        EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId), juce::Colour (e.onColour)) << e.text;
        EXPECT_EQ (b.getTooltip(), e.tooltip);
        // A shared non-zero group id makes JUCE switch the other buttons off when one goes on, and
        // toggling on click is what lets a click switch one on.
        EXPECT_EQ (b.getRadioGroupId(), 12321);
        EXPECT_TRUE (b.getClickingTogglesState());
        EXPECT_TRUE (b.isVisible());
    }

    // Compared with the shared look rather than with a fixed colour, so this check still holds if
    // the look's colour changes.
    EXPECT_EQ (button ("Off").findColour (juce::TextButton::textColourOnId),
               sharedLook->lookAndFeel.findColour (juce::TextButton::textColourOnId)) << "Off keeps the base's";
    EXPECT_EQ (button ("Read").findColour (juce::TextButton::textColourOnId), juce::Colour (0xffffffff));
    EXPECT_EQ (button ("Write").findColour (juce::TextButton::textColourOnId), juce::Colour (0xffffffff));

    EXPECT_EQ (buttonsOn(), "O--");
}

TEST_F (AutomationButtonsTest, ButtonsAndCaptionTakeTheirColours)
{
    // Read in dark green, lit green; Write in dark red, lit red; the caption
    // dim yellow while automation is off.
    struct Case { const char* button; int colourId; juce::uint32 expected; };

    const Case cases[] {
        { "Off",   juce::TextButton::buttonColourId,   0xff555555 },
        { "Off",   juce::TextButton::buttonOnColourId, 0xffd3d3d3 },
        { "Read",  juce::TextButton::buttonColourId,   0xff004700 },
        { "Read",  juce::TextButton::buttonOnColourId, 0xff48a448 },
        { "Read",  juce::TextButton::textColourOnId,   0xffffffff },
        { "Write", juce::TextButton::buttonColourId,   0xff630000 },
        { "Write", juce::TextButton::buttonOnColourId, 0xffff4848 },
        { "Write", juce::TextButton::textColourOnId,   0xffffffff },
    };

    for (const auto& c : cases)
    {
        // findColour alone would also accept a colour inherited from the look and feel;
        // isColourSpecified is true only when the button itself has the colour set.
        EXPECT_TRUE (button (c.button).isColourSpecified (c.colourId)) << c.button;
        EXPECT_EQ (button (c.button).findColour (c.colourId), juce::Colour (c.expected)) << c.button << " colour " << c.colourId;
    }

    EXPECT_EQ (caption(), juce::Colour (0xffb6b600));
    // A tick must not light the caption by itself; it stays dim because the processor starts with
    // automation off.
    panel.timerCallback();
    EXPECT_EQ (caption(), juce::Colour (0xffb6b600)) << "automation is off";
}

TEST_F (AutomationButtonsTest, ConstructionLeavesTheProcessorFlagsAlone)
{
    // Both flags start true because a new panel first shows Off: if building it ran Off's click
    // action, both would become false and reopening an editor would stop the automation.
    setFlags (true, true);
    AutomationButtons<SiboAudioProcessor> reopened (processor);

    EXPECT_TRUE (processor.automationEnabled);
    EXPECT_TRUE (processor.automationWrite);
}

TEST_F (AutomationButtonsTest, ClicksSetTheFlags)
{
    struct Case { const char* click; bool enabled, write; const char* on; };

    // From every state to every state, including the button already on.
    const Case sequence[] {
        { "Read",  true,  false, "-R-" },
        { "Read",  true,  false, "-R-" },
        { "Write", true,  true,  "--W" },
        { "Off",   false, false, "O--" },
        { "Off",   false, false, "O--" },
        { "Write", true,  true,  "--W" },
        { "Write", true,  true,  "--W" },
        { "Read",  true,  false, "-R-" },
        { "Off",   false, false, "O--" },
        { "Read",  true,  false, "-R-" },
    };

    // The steps share one panel and processor, so each starts from the state the step before left,
    // beginning with Off. Reordering the rows changes which transitions are covered.
    for (const auto& step : sequence)
    {
        velmora::test::click (button (step.click));

        EXPECT_EQ (processor.automationEnabled.get(), step.enabled) << "after " << step.click;
        EXPECT_EQ (processor.automationWrite.get(), step.write) << "after " << step.click;
        EXPECT_EQ (buttonsOn(), step.on) << "after " << step.click;
    }
}

TEST_F (AutomationButtonsTest, ClickOnTheButtonAlreadyOnWritesItsFlagsAgain)
{
    velmora::test::click (button ("Read"));
    setFlags (true, true);     // changed elsewhere since

    // Read is already on, so this click changes no toggle state. A handler that acted only on a
    // change of state would leave automationWrite true.
    velmora::test::click (button ("Read"));

    EXPECT_EQ (buttonsOn(), "-R-");
    EXPECT_TRUE (processor.automationEnabled);
    EXPECT_FALSE (processor.automationWrite);
}

TEST_F (AutomationButtonsTest, CaptionLightsOnlyAtTheNextTick)
{
    velmora::test::click (button ("Read"));
    EXPECT_EQ (caption(), captionOff);

    panel.timerCallback();
    EXPECT_EQ (caption(), captionOn);

    // The two clicks end with both flags false, yet the caption must stay lit: clicks leave it
    // alone, and the tick below dims it.
    velmora::test::click (button ("Write"));
    velmora::test::click (button ("Off"));
    EXPECT_FALSE (processor.automationEnabled);
    EXPECT_FALSE (processor.automationWrite);
    EXPECT_EQ (caption(), captionOn);

    panel.timerCallback();
    EXPECT_EQ (caption(), captionOff);
}

TEST_F (AutomationButtonsTest, TimerFollowsFlagsChangedElsewhere)
{
    struct Case { bool enabled, write; const char* on; juce::Colour caption; };

    // One panel runs through all the rows, so each also tests the change from the row before. With
    // enabled false and write true the panel must show Off: write counts only while automation is
    // enabled.
    for (const auto& c : { Case { true, true, "--W", captionOn },
                           Case { true, false, "-R-", captionOn },
                           Case { false, true, "O--", captionOff },
                           Case { true, true, "--W", captionOn },
                           Case { false, false, "O--", captionOff } })
    {
        setFlags (c.enabled, c.write);
        panel.timerCallback();

        EXPECT_EQ (buttonsOn(), c.on);
        EXPECT_EQ (caption(), c.caption);
        // The row with false and true is the telling one: if switching Off on from the timer ran
        // its click action, write would come back false.
        EXPECT_EQ (processor.automationEnabled.get(), c.enabled) << "the timer writes no flags";
        EXPECT_EQ (processor.automationWrite.get(), c.write);
    }
}

TEST_F (AutomationButtonsTest, ReopenedPanelShowsOffUntilItsFirstTick)
{
    velmora::test::click (button ("Write"));

    AutomationButtons<SiboAudioProcessor> reopened (processor);
    // child() searches the fixture's own panel, so the second panel needs its own lookup. An
    // unknown name gives false, but Off and Write are each expected to be on once below, so a
    // missing button still fails the test.
    auto isOn = [&] (const char* name)
    {
        for (auto* c : reopened.getChildren())
            if (c->getName() == name)
                return dynamic_cast<juce::Button&> (*c).getToggleState();
        return false;
    };

    // The flags already say Write here, but a new panel does not read them until its first tick.
    EXPECT_TRUE (isOn ("Off"));
    EXPECT_FALSE (isOn ("Write"));

    reopened.timerCallback();
    EXPECT_FALSE (isOn ("Off"));
    EXPECT_TRUE (isOn ("Write"));
}

TEST_F (AutomationButtonsTest, ChildrenKeepTheirPlacesInOtherBounds)
{
    // Moves the panel as well as enlarging it. Child bounds are relative to the parent, so the
    // offset must not show in them, and the larger size must not stretch or re-centre the
    // children.
    panel.setBounds (40, 10, 300, 100);

    EXPECT_EQ (group().getBounds(), juce::Rectangle<int> (0, 0, 156, 44));
    EXPECT_EQ (button ("Off").getBounds(), juce::Rectangle<int> (12, 16, 44, 18));
    EXPECT_EQ (button ("Read").getBounds(), juce::Rectangle<int> (56, 16, 44, 18));
    EXPECT_EQ (button ("Write").getBounds(), juce::Rectangle<int> (100, 16, 44, 18));
}
