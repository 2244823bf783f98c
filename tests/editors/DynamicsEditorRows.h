#pragma once

#include "dynamics/DynamicsFrame.h"
#include "dynamics/editor/DynamicsEditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace velmora::test
{

/** What one dynamics product's editor must show, written out as literals so
    that a change to the product's look makes its row fail. Each product's
    test file builds its row and instantiates the shared suite with it.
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

    const char* product;
    std::function<std::unique_ptr<DynamicsFrame>()> createProcessor;
    std::function<bool (juce::AudioProcessorEditor&)> isProductsEditor;

    int width;
    juce::uint32 background, panel, innerPanel, bevelTopLeft, bevelBottomRight, textColour;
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

    /** The gain the central meter shows, as one linear factor. */
    std::function<double (DynamicsEditor&)> meterShows;
};

void PrintTo (const DynamicsEditorRow& row, std::ostream* os);

/** The shared suite over the dynamics editors. */
class DynamicsEditorTest : public ::testing::TestWithParam<DynamicsEditorRow>
{
protected:
    void SetUp() override;

    std::unique_ptr<DynamicsEditor> openEditor();

    const DynamicsEditorRow& row() const    { return GetParam(); }
    int centreX() const                     { return row().width / 2; }

    std::unique_ptr<DynamicsFrame> processor;
};

/** The name of a row's instantiation: the product's. */
std::string productName (const ::testing::TestParamInfo<DynamicsEditorRow>& info);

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

/** A member of a product's editor as a row's child or knob. */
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

} // namespace velmora::test
