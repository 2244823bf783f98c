#include "DynamicsEditorRows.h"

#include "SiboAudioProcessorEditor.h"
#include "support/HostDriver.h"
#include "support/DynamicsTimer.h"

#include <gtest/gtest.h>

namespace velmora::test
{

namespace
{
    using E = SiboAudioProcessorEditor;
    namespace d = dynamicsChildren;

    DynamicsEditorRow siboRow()
    {
        return {
            "Sibo",
            [] { return std::make_unique<SiboAudioProcessor>(); },
            [] (juce::AudioProcessorEditor& e) { return dynamic_cast<E*> (&e) != nullptr; },
            380, 0xffcecbb9, 0xff939184, 0xff69675e, 0xff4d4c45, 0xffa8a79c, 0xff0a0a09,
            0xff000000,
            232, "Reduction",
            { { "0db", 68 }, { "-3", 100 }, { "-6", 132 }, { "-9", 163 }, { "-12", 194 } },
            50, 330, false,
            "/HelpManuals/Help-Sibo.cshtml", "1.6.2",
            {
                { "input fader",          d::inputFader,                        { 22, 182, 56, 200 } },
                { "input meter",          d::inputMeter,                        { 22, 50, 56, 130 } },
                { "output fader",         d::outputFader,                       { 302, 182, 56, 200 } },
                { "output meter",         d::outputMeter,                       { 302, 50, 56, 130 } },
                { "gain-reduction meter", childOf (&E::gainReductionMeter),     { 162, 52, 56, 170 } },
                { "high-pass knob",       childOf (&E::highPassKnob),           { 100, 275, 60, 60 } },
                { "threshold knob",       childOf (&E::thresholdKnob),          { 160, 275, 60, 60 } },
                { "depth knob",           childOf (&E::depthKnob),              { 220, 275, 60, 60 } },
                { "automation buttons",   d::automationButtons,                 { 112, 347, 156, 44 } },
                { "bypass button",        d::bypassButton,                      { 5, 5, 66, 20 } },
                { "mode button",          d::modeButton,                        { 157, 229, 66, 20 } },
                { "help button",          d::helpButton,                        { 337, 5, 18, 20 } },
                { "information button",   d::informationButton,                 { 357, 5, 18, 20 } },
            },
            {
                { knobOf (&E::thresholdKnob), "Threshold", "Sets the threshold for de-essing.", "threshold", 0.1f, "-20.00 dB" },
                { knobOf (&E::highPassKnob), "HiPass kHz", "Sets the high pass frequency. Default is 4.5Khz (4.5).", "highpasshz", 6.0f, "6.000" },
                { knobOf (&E::depthKnob), "Depth", "Sets the depth of the cut for plosives. Default is 3.0", "depth", 7.5f, "7.50" },
            },
            [] (DynamicsEditor& e) { return dynamic_cast<E&> (e).gainReductionMeter->getDisplayedGain(); }
        };
    }
}

INSTANTIATE_TEST_SUITE_P (Sibo, DynamicsEditorTest, ::testing::Values (siboRow()), productName);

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
    const char* names[] = { "None", "Mono", "Stereo", "LCR", "Quad", "Srnd50", "Srnd51", "Srnd70", "Srnd71", "" };

    for (int count = 0; count < (int) std::size (names); ++count)
        EXPECT_EQ (EditorFrame::channelLayoutName (count), names[count]) << count;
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
