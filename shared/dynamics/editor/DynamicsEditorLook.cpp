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
    colours.panel = look.background.darker (0.4f);
    colours.innerPanel = colours.panel.darker (0.4f);
    colours.bevelTopLeft = colours.panel.darker (look.bevelDarker);
    colours.bevelBottomRight = colours.panel.brighter (look.bevelBrighter);
    colours.text = look.background.contrasting (look.captionContrast);
    return colours;
}

} // namespace velmora
