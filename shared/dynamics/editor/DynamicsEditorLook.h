#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

namespace velmora
{

/** What one dynamics editor's window looks like beyond the shared pattern:
    its width, background, the offsets and colour amounts of the paint steps,
    and the caption and scale beside its central meter.
*/
struct DynamicsEditorLook
{
    struct ScaleLabel
    {
        juce::String text;
        int baseline;
    };

    int width = 380;
    juce::Colour background;
    int trademarkOffset = 42;           // "TM" right of the title centre
    float bevelDarker = 0.9f;           // top-left edge: panel colour darker by this
    float bevelBrighter = 0.25f;        // bottom-right edge: panel colour brighter by this
    float captionContrast = 0.95f;      // caption, scale, layout names and In/Out
    juce::String caption;
    std::vector<ScaleLabel> scale;
    int inOutInset = 50;                // "In" at this x, "Out" at width minus it
    bool channelCountsAtOpening = false; // layout names from the counts when the window opened
    float panelDarker = 0.4f;           // panel: background darker by this
    float innerPanelDarker = 0.4f;      // inner panel: panel darker by this
    std::optional<float> stripDarker;   // strips beside the meter: panel darker by this; else the inner panel's colour

    /** The labels beside the gain-reduction meter from -15 dB to +1.25 dB. */
    static std::vector<ScaleLabel> reductionScale();
};

/** The colours the paint steps derive from a background. */
struct DynamicsEditorColours
{
    juce::Colour panel, innerPanel, strips, bevelTopLeft, bevelBottomRight, text;

    static DynamicsEditorColours from (const DynamicsEditorLook& look);
};

} // namespace velmora
