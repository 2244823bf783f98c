/*
 * Supplies a ready-made meter scale and derives the window's paint colours from a look.
 */
#include "DynamicsEditorLook.h"

namespace velmora
{

std::vector<DynamicsEditorLook::ScaleLabel> DynamicsEditorLook::reductionScale()
{
    return { { "0db", 68 }, { "-3", 100 }, { "-6", 132 }, { "-9", 163 }, { "-12", 194 } };
}

DynamicsEditorColours DynamicsEditorColours::from (const DynamicsEditorLook& look)
{
    DynamicsEditorColours colours;
    // Must be set first: inner panel, strips and bevel are shaded from this tone, while the text
    // contrasts with the background itself.
    colours.panel = look.background.darker (look.panelDarker);
    colours.innerPanel = colours.panel.darker (look.innerPanelDarker);
    colours.strips = look.stripDarker.has_value() ? colours.panel.darker (*look.stripDarker) : colours.innerPanel;
    colours.bevelTopLeft = colours.panel.darker (look.bevelDarker);
    colours.bevelBottomRight = colours.panel.brighter (look.bevelBrighter);
    colours.text = look.background.contrasting (look.captionContrast);
    return colours;
}

} // namespace velmora
