// The five dynamics editors, one row each: what every one of them shows, as
// literals. DynamicsEditorTests.cpp runs the same cases over every row.

#include "DynamicsEditorRows.h"

#include "CeilorAudioProcessorEditor.h"
#include "SiboAudioProcessorEditor.h"
#include "SqueezelAudioProcessorEditor.h"
#include "ThumpaAudioProcessorEditor.h"
#include "ZingoAudioProcessorEditor.h"

namespace velmora::test
{

namespace
{
    namespace d = dynamicsChildren;

    // Casts a pointer, so a window of another product gives false instead of an exception. The
    // rows store it as a plain test of the window's type.
    template <class Editor>
    bool isA (juce::AudioProcessorEditor& e)    { return dynamic_cast<Editor*> (&e) != nullptr; }

    /** The children every dynamics window places the same way, at its width. */
    std::vector<DynamicsEditorRow::Child> sharedChildren (int width)
    {
        // Both widths in use are even, so the halves are exact: 180 for 360 and 190 for 380.
        const auto cx = width / 2;

        // The right-hand items are measured from the right edge and the central ones from cx. The
        // 78 under width is the 22 margin plus the 56 of the fader, which gives 282 or 302. The 78
        // and 33 under cx are half the widths of the automation buttons and the mode button.
        return {
            { "input fader",        d::inputFader,        { 22, 182, 56, 200 } },
            { "input meter",        d::inputMeter,        { 22, 50, 56, 130 } },
            { "output fader",       d::outputFader,       { width - 78, 182, 56, 200 } },
            { "output meter",       d::outputMeter,       { width - 78, 50, 56, 130 } },
            { "automation buttons", d::automationButtons, { cx - 78, 347, 156, 44 } },
            { "bypass button",      d::bypassButton,      { 5, 5, 66, 20 } },
            { "mode button",        d::modeButton,        { cx - 33, 229, 66, 20 } },
            { "help button",        d::helpButton,        { width - 43, 5, 18, 20 } },
            { "information button", d::informationButton, { width - 23, 5, 18, 20 } },
        };
    }

    // Gives a row its full list, the shared children first and the product's own after them. The
    // width passed here has to be the row's own width, since nothing links the two.
    std::vector<DynamicsEditorRow::Child> withChildren (int width, std::vector<DynamicsEditorRow::Child> own)
    {
        auto children = sharedChildren (width);
        children.insert (children.end(), own.begin(), own.end());
        return children;
    }

    using ScaleLabel = DynamicsEditorRow::ScaleLabel;

    // Used by the two rows with a reduction meter, which copy it. The rows must therefore not be
    // built before this constant is initialised, for instance from another file's static
    // initialiser.
    const std::vector<ScaleLabel> reductionScale { { "0db", 68 }, { "-3", 100 }, { "-6", 132 }, { "-9", 163 }, { "-12", 194 } };

    // Each row stands in a block of its own so that E can name a different editor class in each.
    // The values are matched to the fields of DynamicsEditorRow by position alone, and
    // neighbouring colours share one type, so a swapped pair would still compile.
    std::vector<DynamicsEditorRow> makeRows()
    {
        std::vector<DynamicsEditorRow> rows;

        {
            using E = SiboAudioProcessorEditor;
            // The three knobs fill 100 to 280, centred on 190. They are listed in another order
            // than they stand in the window, which is harmless because each entry carries its own
            // title and parameter. A threshold of 0.1 reads as 20 × log10 (0.1) = -20 dB, while
            // the other two knobs show plain numbers, with three and two decimals.
            rows.push_back ({
                "sibo", isA<E>,
                380, 0xffcecbb9, 0xff939184, 0xff69675e, 0xff69675e, 0xff4d4c45, 0xffa8a79c, 0xff0a0a09,
                0xff000000,
                232, "Reduction", reductionScale,
                50, 330, false,
                "/HelpManuals/Help-Sibo.cshtml", "1.6.2",
                withChildren (380, {
                    { "gain-reduction meter", childOf (&E::gainReductionMeter), { 162, 52, 56, 170 } },
                    { "high-pass knob",       childOf (&E::highPassKnob),       { 100, 275, 60, 60 } },
                    { "threshold knob",       childOf (&E::thresholdKnob),      { 160, 275, 60, 60 } },
                    { "depth knob",           childOf (&E::depthKnob),          { 220, 275, 60, 60 } } }),
                {
                    { knobOf (&E::thresholdKnob), "Threshold", "Sets the threshold for de-essing.", "threshold", 0.1f, "-20.00 dB" },
                    { knobOf (&E::highPassKnob), "HiPass kHz", "Sets the high pass frequency. Default is 4.5Khz (4.5).", "highpasshz", 6.0f, "6.000" },
                    { knobOf (&E::depthKnob), "Depth", "Sets the depth of the cut for plosives. Default is 3.0", "depth", 7.5f, "7.50" },
                },
                meterOf (&E::gainReductionMeter),
                [] (DynamicsEditor& e) { return dynamic_cast<E&> (e).gainReductionMeter->getDisplayedGain(); },
                // -6.02 dB lies below -6 dB: a yellow bar down from the 0 dB line (y 65) to y 128.
                { 0.5, 190, 92, 0xffffff00 } });
        }

        {
            using E = SqueezelAudioProcessorEditor;
            // This scale runs both ways from 0 dB, about 27 pixels for 3 dB, so the 0 dB label
            // stands lower than on the reduction scale. The probe at y = 132 lies about halfway
            // along the expected bar.
            rows.push_back ({
                "squeezel", isA<E>,
                380, 0xff004477, 0xff003055, 0xff00223c, 0xff00223c, 0xff00182b, 0xff174264, 0xffccd9e3,
                0xffffffff,
                255, "Gain",
                { { "+3", 82 }, { "0db", 109 }, { "-3", 136 }, { "-6", 163 }, { "-9", 189 } },
                50, 330, false,
                "/HelpManuals/Help-Squeezel.cshtml", "2.4.2",
                withChildren (380, {
                    { "gain change meter", childOf (&E::gainChangeMeter), { 162, 52, 56, 170 } },
                    { "threshold knob",    childOf (&E::thresholdKnob),   { 100, 275, 60, 60 } },
                    { "ratio knob",        childOf (&E::ratioKnob),       { 160, 275, 60, 60 } },
                    { "articulate knob",   childOf (&E::articulateKnob),  { 220, 275, 60, 60 } } }),
                {
                    { knobOf (&E::thresholdKnob), "Threshold", "Sets the threshold for compression.", "threshold", 0.1f, "-20.00 dB" },
                    { knobOf (&E::articulateKnob), "Articulate", "Sets the articulation level relative to the threshold.", "articulate", 0.5f, "-6.02 dB" },
                    { knobOf (&E::ratioKnob), "Ratio", "Sets the compression ratio.", "ratio", 4.5f, "4.50" },
                },
                meterOf (&E::gainChangeMeter),
                [] (DynamicsEditor& e)
                {
                    const auto& meter = *dynamic_cast<E&> (e).gainChangeMeter;
                    // This meter holds a boost and a cut, and the row wants one factor. A boost
                    // above unity wins, otherwise the cut is taken: with 0.5 published there is no
                    // boost and the result is 0.5.
                    return meter.getBoostGain() > 1.0 ? meter.getBoostGain() : meter.getCutGain();
                },
                // A cut to -6.02 dB: the bar hangs from the 0 dB line (y 105.7)
                // to y 159.6, green above the -7 dB line.
                { 0.5, 190, 132, 0xff008000 } });
        }

        {
            using E = CeilorAudioProcessorEditor;
            // The probe uses the same gain, height and colour as the sibo row, as both have the
            // reduction scale. Only x differs, 180 for the centre of the narrower window.
            rows.push_back ({
                "ceilor", isA<E>,
                360, 0xff42647f, 0xff2f475a, 0xff213240, 0xff213240, 0xff17232d, 0xff415769, 0xffd9e0e5,
                0xffffffff,
                226, "Reduction", reductionScale,
                48, 312, true,
                "/HelpManuals/Help-Ceilor.cshtml", "5.7.2",
                withChildren (360, {
                    { "gain-reduction meter", childOf (&E::gainReductionMeter), { 152, 52, 56, 170 } },
                    { "threshold knob",       childOf (&E::thresholdKnob),      { 150, 275, 60, 60 } } }),
                {
                    { knobOf (&E::thresholdKnob), "Threshold", "Sets the threshold for compression.", "threshold", 0.5f, "-6.02 dB" },
                },
                meterOf (&E::gainReductionMeter),
                [] (DynamicsEditor& e) { return dynamic_cast<E&> (e).gainReductionMeter->getDisplayedGain(); },
                { 0.5, 180, 92, 0xffffff00 } });
        }

        {
            using E = ThumpaAudioProcessorEditor;
            // The bar of this meter grows upwards, so the probe at y = 172 has to lie between the
            // bar's top and the 0 dB line. A gain of 1.5 is 20 × log10 (1.5) = 3.52 dB.
            rows.push_back ({
                "thumpa", isA<E>,
                360, 0xffbcc6cc, 0xff868d91, 0xff5f6467, 0xff5f6467, 0xff434648, 0xff959b9f, 0xff090a0a,
                0xff000000,
                230, "Boost", { { "+6", 67 }, { "+3", 140 }, { "0db", 214 } },
                48, 312, true,
                "/HelpManuals/Help-Thumpa.cshtml", "3.6.2",
                withChildren (360, {
                    { "boost meter",    childOf (&E::boostMeter),    { 152, 52, 56, 170 } },
                    { "threshold knob", childOf (&E::thresholdKnob), { 120, 275, 60, 60 } },
                    { "low-pass knob",  childOf (&E::lowPassKnob),   { 180, 275, 60, 60 } } }),
                {
                    { knobOf (&E::thresholdKnob), "Threshold", "Sets the threshold for boost.", "threshold", 0.1f, "-20.00 dB" },
                    { knobOf (&E::lowPassKnob), "LoPass kHz", "Sets the low pass frequency. Default is 20Khz (20.0).", "lowpasshz", 7.5f, "7.500" },
                },
                meterOf (&E::boostMeter),
                [] (DynamicsEditor& e) { return dynamic_cast<E&> (e).boostMeter->getDisplayedGain(); },
                // +3.52 dB lies between +3 and +4.5 dB: a purple bar from the
                // 0 dB line (y 209.9) up to y 124.3.
                { 1.5, 180, 172, 0xff800080 } });
        }

        {
            using E = ZingoAudioProcessorEditor;
            // The only row whose strips differ from the inner panel, so the two colours must not
            // be merged into one field. The threshold of 0.25 reads as 20 × log10 (0.25) = -12.04
            // dB.
            rows.push_back ({
                "zingo", isA<E>,
                360, 0xff283848, 0xff1e2b37, 0xff19232d, 0xff151e27, 0xff10171e, 0xff434e58, 0xffd4d7da,
                0xffffffff,
                222, "Transient", { { "+6", 68 }, { "+3", 140 }, { "0db", 213 } },
                48, 312, true,
                "/HelpManuals/Help-Zingo.cshtml", "3.6.2",
                withChildren (360, {
                    { "boost meter",    childOf (&E::boostMeter),    { 152, 52, 56, 170 } },
                    { "threshold knob", childOf (&E::thresholdKnob), { 150, 275, 60, 60 } } }),
                {
                    { knobOf (&E::thresholdKnob), "Threshold", "Sets the threshold for peak expansion.", "threshold", 0.25f, "-12.04 dB" },
                },
                meterOf (&E::boostMeter),
                [] (DynamicsEditor& e) { return dynamic_cast<E&> (e).boostMeter->getDisplayedGain(); },
                // 2.0 lies above +6 dB (1.9953): the expander's bar turns violet there.
                { 2.0, 180, 172, 0xffee82ee } });
        }

        return rows;
    }
}

// The returned pointer leads into the static table and stays valid until the program ends. The
// caller does not own it.
const DynamicsEditorRow* dynamicsEditorRowFor (const BuiltProduct& product)
{
    // Built on the first call and constant from then on. As the vector never grows again, the
    // pointers handed out earlier keep their targets.
    static const auto rows = makeRows();

    for (const auto& row : rows)
        if (product.target == row.target)
            return &row;

    // Not an error: this is how a product without a row is told apart, and the filter below relies
    // on it.
    return nullptr;
}

// Starts from the product list and not from the rows, so a row whose target matches no product
// adds no test instance.
std::vector<BuiltProduct> productsWithDynamicsEditorRows()
{
    return productsWhere ([] (const BuiltProduct& p) { return dynamicsEditorRowFor (p) != nullptr; });
}

} // namespace velmora::test
