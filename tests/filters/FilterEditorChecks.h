#pragma once

#include "filters/FilterEditor.h"
#include "support/HostDriver.h"
#include "support/PixelChecks.h"

#include <gtest/gtest.h>

namespace velmora::test
{

/** What both filter editors are checked against: the numbers their layout
    and paint steps give, one table per product.
*/
struct FilterEditorExpectations
{
    struct Placed { const char* what; juce::Component* component; juce::Rectangle<int> bounds; };
    struct Knob { const char* what; RotarySlider* knob; const char* title; const char* tooltip; const char* parameterId; float moveTo; };
    struct Fader { const char* what; dbLinearSlider* fader; const char* tooltip; const char* parameterId; float moveTo; };
    struct Switch { const char* what; ToggleTextButton* button; const char* onText; const char* offText; const char* tooltip;
                    const char* parameterId; bool onByDefault; };
    struct Probe { const char* what; int x, y; juce::uint32 argb; };
    struct Caption { const char* text; int x; juce::Colour under; };

    int width;
    const char* productName;
    int trademarkX;
    std::vector<Placed> placed;
    std::vector<Knob> knobs;
    std::vector<Fader> faders;
    std::vector<Switch> switches;
    std::vector<Probe> probes;          // at 280 high, no track colour
    std::vector<Caption> captions;
};

inline constexpr juce::uint32 filterBackground = 0xff20364b, filterPanel = 0xff162635;

/** The checks themselves, for an editor and its table. */
void expectLayout (FilterEditor& editor, const FilterEditorExpectations& expected);
void expectControlTexts (const FilterEditorExpectations& expected);
void expectAttachmentsBothWays (juce::AudioProcessor& processor, const FilterEditorExpectations& expected);
void expectPaintSteps (FilterEditor& editor, const FilterEditorExpectations& expected);
/** Opens editors one at a time (the processor keeps one open editor). */
void expectTrackStrip (juce::AudioProcessor& processor, const std::function<std::unique_ptr<FilterEditor>()>& open,
                       int width);

} // namespace velmora::test
