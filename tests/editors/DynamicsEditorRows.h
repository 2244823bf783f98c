#pragma once

#include "dynamics/DynamicsFrame.h"
#include "dynamics/editor/DynamicsEditor.h"

#include "support/BuiltProducts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace velmora::test
{

/** What one dynamics product's editor must show, written out as literals so
    that a change to the product's look makes its row fail. The rows stand
    together in DynamicsEditorTable.cpp, one per dynamics product of the
    product list.
*/
struct DynamicsEditorRow
{
    struct Child
    {
        const char* name;
        std::function<juce::Component* (DynamicsEditor&)> child;
        juce::Rectangle<int> bounds;
    };

    struct Knob
    {
        std::function<juce::Slider& (DynamicsEditor&)> slider;
        const char* title;
        const char* tooltip;
        const char* parameterId;
        float value;                // a plain value the test sets
        const char* valueText;      // what the knob's value box then shows
    };

    struct ScaleLabel
    {
        const char* text;
        int baseline;
    };

    /** With this gain published, the central meter shows this colour at this
        pixel of the window (its first tick after opening).
    */
    struct MeterProbe
    {
        double gain;
        int x, y;
        juce::uint32 colour;
    };

    const char* target;                          // the product's name in the product list
    std::function<bool (juce::AudioProcessorEditor&)> isProductsEditor;

    int width;
    juce::uint32 background, panel, innerPanel, strips, bevelTopLeft, bevelBottomRight, textColour;
    juce::uint32 trackNameWithoutTrackColour;    // the name's colour on the background
    int trademarkX;
    const char* caption;
    std::vector<ScaleLabel> scale;
    int inX, outX;
    bool layoutNamesFromOpening;                 // the names keep the counts the window opened with
    const char* helpPath;
    const char* version;

    std::vector<Child> children;                 // every child, by the product's layout table
    std::vector<Knob> knobs;

    /** The central meter, as the timer the test ticks. */
    std::function<juce::Timer& (DynamicsEditor&)> centralMeter;

    /** The gain the central meter shows, as one linear factor. */
    std::function<double (DynamicsEditor&)> meterShows;

    MeterProbe meterProbe;
};

/** The row of a product of the product list, or null for a product without one. */
const DynamicsEditorRow* dynamicsEditorRowFor (const BuiltProduct& product);

/** The products of the product list that have a row. */
std::vector<BuiltProduct> productsWithDynamicsEditorRows();

/** The shared suite over the dynamics editors, one instance per product. */
class DynamicsEditorTest : public ::testing::TestWithParam<BuiltProduct>
{
protected:
    void SetUp() override;

    /** The product's window, its timers stopped: the tests tick them by hand. */
    std::unique_ptr<DynamicsEditor> openEditor();

    const DynamicsEditorRow& row() const    { return *currentRow; }
    int centreX() const                     { return row().width / 2; }

    std::unique_ptr<juce::AudioProcessor> instance;
    DynamicsFrame* processor = nullptr;

private:
    const DynamicsEditorRow* currentRow = nullptr;
};

/** The children every dynamics editor has, for the rows' layout tables. */
namespace dynamicsChildren
{
    inline juce::Component* inputFader (DynamicsEditor& e)          { return &e.inputFader; }
    inline juce::Component* inputMeter (DynamicsEditor& e)          { return e.inputMeter.get(); }
    inline juce::Component* outputFader (DynamicsEditor& e)         { return &e.outputFader; }
    inline juce::Component* outputMeter (DynamicsEditor& e)         { return e.outputMeter.get(); }
    inline juce::Component* automationButtons (DynamicsEditor& e)   { return e.automationButtons.get(); }
    inline juce::Component* bypassButton (DynamicsEditor& e)        { return &e.bypassButton; }
    inline juce::Component* modeButton (DynamicsEditor& e)          { return &e.modeButton; }
    inline juce::Component* helpButton (DynamicsEditor& e)          { return e.helpButton.get(); }
    inline juce::Component* informationButton (DynamicsEditor& e)   { return e.informationButton.get(); }
}

/** A member of a product's editor as a row's child, knob or meter. */
template <class Editor, class Member>
std::function<juce::Component* (DynamicsEditor&)> childOf (Member Editor::* member)
{
    return [member] (DynamicsEditor& e) -> juce::Component*
    {
        auto& m = dynamic_cast<Editor&> (e).*member;

        if constexpr (std::is_pointer_v<std::decay_t<decltype (m)>> || ! std::is_base_of_v<juce::Component, std::decay_t<decltype (m)>>)
            return m.get();
        else
            return &m;
    };
}

template <class Editor, class Member>
std::function<juce::Slider& (DynamicsEditor&)> knobOf (Member Editor::* member)
{
    return [member] (DynamicsEditor& e) -> juce::Slider& { return dynamic_cast<Editor&> (e).*member; };
}

template <class Editor, class Member>
std::function<juce::Timer& (DynamicsEditor&)> meterOf (Member Editor::* member)
{
    return [member] (DynamicsEditor& e) -> juce::Timer& { return *(dynamic_cast<Editor&> (e).*member); };
}

} // namespace velmora::test
