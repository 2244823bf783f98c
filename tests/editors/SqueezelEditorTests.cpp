/*
 * Checks the knob order of one editor and the behaviour of its gain change meter. The fixture
 * opens the editor on a prepared processor, and the meter test then writes gains straight into the
 * processor's published fields. It ticks the meter by hand and looks at its numbers, its label and
 * the pixels it draws.
 */
#include "SqueezelAudioProcessorEditor.h"

#include "support/HostDriver.h"
#include "support/PixelChecks.h"
#include "support/DynamicsTimer.h"

namespace velmora::test
{

using E = SqueezelAudioProcessorEditor;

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
    // Declared after the processor so that it is destroyed first; an editor must not outlive its
    // processor.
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
    // Members declared later in a class lie at higher addresses, so comparing addresses shows the
    // declaration order.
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

    // With its own timer stopped, the meter advances by the explicit calls below and nothing else,
    // so the number of ticks is exact.
    meter.stopTimer();

    // A boost the compressor published, as its articulation gives it.
    processor.meterGain = 1.4;
    processor.meterPeakGain = 1.4;

    for (int tick = 0; tick < 3; ++tick)
        meter.timerCallback();

    EXPECT_DOUBLE_EQ (meter.getBoostGain(), 1.4);
    EXPECT_EQ (meter.getCutGain(), 1.0);
    // 20 * log10 (1.4) is 2.923, shown with two decimals and a sign.
    EXPECT_EQ (meter.peakGainLabel.getText(), "+2.92 dB");

    // A steady boost draws no bar, only the peak indicator; a falling one its bar.
    EXPECT_TRUE (pixelIs (render (*editor), 162 + 28, 52 + 45, juce::Colours::black));

    processor.meterGain = 1.2;
    processor.meterPeakGain = 1.2;
    meter.timerCallback();
    // The bar falls by 4 % a tick instead of jumping to the new gain: 1.4 * 0.96 = 1.344, still
    // above 1.2.
    EXPECT_DOUBLE_EQ (meter.getBoostGain(), 1.4 * 0.96);
    EXPECT_TRUE (pixelIs (render (*editor), 162 + 28, 52 + 45, juce::Colour (0xff0000ff))) << "a blue boost bar above the 0 dB line";
}

} // namespace velmora::test
