/*
 * Sets down the look of the Ceilor window as one row of literals: its colours, texts, child
 * positions and the threshold knob's behaviour. The entries for children, knob and meter are
 * functions that take an open editor, so the row holds no pointer into a window and can be built
 * before one exists.
 */
#include "DynamicsEditorRows.h"

#include "CeilorAudioProcessorEditor.h"

namespace velmora::test
{

namespace
{
    using E = CeilorAudioProcessorEditor;
    namespace d = dynamicsChildren;

    // The positions follow from the width of 360. The output column mirrors the input column, 360
    // - 22 - 56 = 282, and the central items share the centre 180: the meter at 152 + 28, the knob
    // at 150 + 30, the mode button at 147 + 33. The knob's text is its linear value in decibels,
    // 20 × log10 (0.5) = -6.02.
    DynamicsEditorRow ceilorRow()
    {
        return {
            "Ceilor",
            [] { return std::make_unique<CeilorAudioProcessor>(); },
            [] (juce::AudioProcessorEditor& e) { return dynamic_cast<E*> (&e) != nullptr; },
            360, 0xff42647f, 0xff2f475a, 0xff213240, 0xff17232d, 0xff415769, 0xffd9e0e5,
            0xffffffff,
            226, "Reduction",
            { { "0db", 68 }, { "-3", 100 }, { "-6", 132 }, { "-9", 163 }, { "-12", 194 } },
            48, 312, true,
            "/HelpManuals/Help-Ceilor.cshtml", "5.7.2",
            {
                { "input fader",          d::inputFader,                        { 22, 182, 56, 200 } },
                { "input meter",          d::inputMeter,                        { 22, 50, 56, 130 } },
                { "output fader",         d::outputFader,                       { 282, 182, 56, 200 } },
                { "output meter",         d::outputMeter,                       { 282, 50, 56, 130 } },
                { "gain-reduction meter", childOf (&E::gainReductionMeter),     { 152, 52, 56, 170 } },
                { "bypass button",        d::bypassButton,                      { 5, 5, 66, 20 } },
                { "mode button",          d::modeButton,                        { 147, 229, 66, 20 } },
                { "threshold knob",       childOf (&E::thresholdKnob),          { 150, 275, 60, 60 } },
                { "help button",          d::helpButton,                        { 317, 5, 18, 20 } },
                { "information button",   d::informationButton,                 { 337, 5, 18, 20 } },
                { "automation buttons",   d::automationButtons,                 { 102, 347, 156, 44 } },
            },
            {
                { knobOf (&E::thresholdKnob), "Threshold", "Sets the threshold for compression.", "threshold", 0.5f, "-6.02 dB" },
            },
            [] (DynamicsEditor& e) { return dynamic_cast<E&> (e).gainReductionMeter->getDisplayedGain(); }
        };
    }
}

INSTANTIATE_TEST_SUITE_P (Ceilor, DynamicsEditorTest, ::testing::Values (ceilorRow()), productName);

} // namespace velmora::test
