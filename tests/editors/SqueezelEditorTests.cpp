#include "DynamicsEditorRows.h"

#include "SqueezelAudioProcessorEditor.h"
#include "support/HostDriver.h"
#include "support/PixelChecks.h"
#include "support/DynamicsTimer.h"

namespace velmora::test
{

namespace
{
    using E = SqueezelAudioProcessorEditor;
    namespace d = dynamicsChildren;

    DynamicsEditorRow squeezelRow()
    {
        return {
            "Squeezel",
            [] { return std::make_unique<SqueezelAudioProcessor>(); },
            [] (juce::AudioProcessorEditor& e) { return dynamic_cast<E*> (&e) != nullptr; },
            380, 0xff004477, 0xff003055, 0xff00223c, 0xff00182b, 0xff174264, 0xffccd9e3,
            0xffffffff,
            255, "Gain",
            { { "+3", 82 }, { "0db", 109 }, { "-3", 136 }, { "-6", 163 }, { "-9", 189 } },
            50, 330, false,
            "/HelpManuals/Help-Squeezel.cshtml", "2.4.2",
            {
                { "input fader",          d::inputFader,                        { 22, 182, 56, 200 } },
                { "input meter",          d::inputMeter,                        { 22, 50, 56, 130 } },
                { "output fader",         d::outputFader,                       { 302, 182, 56, 200 } },
                { "output meter",         d::outputMeter,                       { 302, 50, 56, 130 } },
                { "gain change meter",    childOf (&E::gainChangeMeter),        { 162, 52, 56, 170 } },
                { "threshold knob",       childOf (&E::thresholdKnob),          { 100, 275, 60, 60 } },
                { "ratio knob",           childOf (&E::ratioKnob),              { 160, 275, 60, 60 } },
                { "articulate knob",      childOf (&E::articulateKnob),         { 220, 275, 60, 60 } },
                { "automation buttons",   d::automationButtons,                 { 112, 347, 156, 44 } },
                { "bypass button",        d::bypassButton,                      { 5, 5, 66, 20 } },
                { "mode button",          d::modeButton,                        { 157, 229, 66, 20 } },
                { "help button",          d::helpButton,                        { 337, 5, 18, 20 } },
                { "information button",   d::informationButton,                 { 357, 5, 18, 20 } },
            },
            {
                { knobOf (&E::thresholdKnob), "Threshold", "Sets the threshold for compression.", "threshold", 0.1f, "-20.00 dB" },
                { knobOf (&E::articulateKnob), "Articulate", "Sets the articulation level relative to the threshold.", "articulate", 0.5f, "-6.02 dB" },
                { knobOf (&E::ratioKnob), "Ratio", "Sets the compression ratio.", "ratio", 4.5f, "4.50" },
            },
            [] (DynamicsEditor& e)
            {
                const auto& meter = *dynamic_cast<E&> (e).gainChangeMeter;
                return meter.getBoostGain() > 1.0 ? meter.getBoostGain() : meter.getCutGain();
            }
        };
    }
}

INSTANTIATE_TEST_SUITE_P (Squeezel, DynamicsEditorTest, ::testing::Values (squeezelRow()), productName);

//==============================================================================
class SqueezelEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (prepareWithTimerByHand (processor));
        editor.reset (dynamic_cast<E*> (processor.createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
    }

    SqueezelAudioProcessor processor;
    std::unique_ptr<E> editor;
};

TEST_F (SqueezelEditor, KnobRowReadsThresholdRatioArticulateThoughDeclaredOtherwise)
{
    std::vector<juce::Slider*> byPosition { &editor->thresholdKnob, &editor->articulateKnob, &editor->ratioKnob };
    std::sort (byPosition.begin(), byPosition.end(), [] (auto* a, auto* b) { return a->getX() < b->getX(); });

    EXPECT_EQ (byPosition[0], &editor->thresholdKnob);
    EXPECT_EQ (byPosition[1], &editor->ratioKnob);
    EXPECT_EQ (byPosition[2], &editor->articulateKnob);

    // Declaration order: threshold, articulate, ratio.
    const auto address = [] (const void* p) { return reinterpret_cast<std::uintptr_t> (p); };
    EXPECT_LT (address (&editor->thresholdKnob), address (&editor->articulateKnob));
    EXPECT_LT (address (&editor->articulateKnob), address (&editor->ratioKnob));

    // The threshold and articulation in decibels, the ratio as it is.
    EXPECT_NE (dynamic_cast<dbRotarySlider*> (&editor->thresholdKnob), nullptr);
    EXPECT_NE (dynamic_cast<dbRotarySlider*> (&editor->articulateKnob), nullptr);
    EXPECT_EQ (dynamic_cast<dbRotarySlider*> (static_cast<juce::Slider*> (&editor->ratioKnob)), nullptr);
}

TEST_F (SqueezelEditor, GainChangeMeterShowsBoostsAndTheLabelsOfThePublishedPeak)
{
    auto& meter = *editor->gainChangeMeter;

    // A boost the compressor published, as its articulation gives it.
    processor.meterGain = 1.4;
    processor.meterPeakGain = 1.4;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (120);

    EXPECT_DOUBLE_EQ (meter.getBoostGain(), 1.4);
    EXPECT_EQ (meter.getCutGain(), 1.0);
    EXPECT_EQ (meter.peakGainLabel.getText(), "+2.92 dB");

    // A steady boost draws no bar, only the peak indicator; a falling one its bar.
    EXPECT_TRUE (pixelIs (render (*editor), 162 + 28, 52 + 45, juce::Colours::black));

    processor.meterGain = 1.2;
    processor.meterPeakGain = 1.2;
    meter.timerCallback();
    EXPECT_DOUBLE_EQ (meter.getBoostGain(), 1.4 * 0.96);
    EXPECT_TRUE (pixelIs (render (*editor), 162 + 28, 52 + 45, juce::Colour (0xff0000ff))) << "a blue boost bar above the 0 dB line";
}

} // namespace velmora::test
