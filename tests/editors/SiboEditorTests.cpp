/*
 * Checks how a channel count is turned into a layout name, and how long the look-and-feel shared
 * by open editors stays the default. The fixture prepares a processor, and openEditor hands its
 * caller sole ownership of an editor, so resetting that pointer closes the window at a chosen
 * moment.
 */
#include "SiboAudioProcessorEditor.h"

#include "support/HostDriver.h"
#include "support/DynamicsTimer.h"

#include <gtest/gtest.h>

namespace velmora::test
{

class SiboEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (prepareWithTimerByHand (processor));
    }

    std::unique_ptr<SiboAudioProcessorEditor> openEditor()
    {
        return std::unique_ptr<SiboAudioProcessorEditor> (
            dynamic_cast<SiboAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    }

    SiboAudioProcessor processor;
};

TEST_F (SiboEditor, EveryChannelCountHasItsLayoutName)
{
    // The index is the channel count, so the order of the names matters: 6 must give Srnd51 and 8
    // must give Srnd71.
    const char* names[] = { "None", "Mono", "Stereo", "LCR", "Quad", "Srnd50", "Srnd51", "Srnd70", "Srnd71", "" };

    for (int count = 0; count < (int) std::size (names); ++count)
        EXPECT_EQ (EditorFrame::channelLayoutName (count), names[count]) << count;
}

TEST_F (SiboEditor, TwoWindowsShareOneLookAndFeelAndGiveItBack)
{
    auto& defaultBefore = juce::LookAndFeel::getDefaultLookAndFeel();

    SiboAudioProcessor second;

    auto first = openEditor();
    auto& shared = juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_NE (&shared, &defaultBefore);

    std::unique_ptr<juce::AudioProcessorEditor> other (second.createEditorIfNeeded());
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &shared);
    EXPECT_EQ (&first->inputFader.getLookAndFeel(), &shared);

    // One window is still open after this, so the shared default has to survive until the second
    // one closes too.
    first.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &shared);

    other.reset();
    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), &shared);
}

} // namespace velmora::test
