#pragma once

#include "controls/InformationButton.h"
#include "controls/RotarySlider.h"
#include "controls/ToggleTextButton.h"
#include "controls/dbLinearSlider.h"
#include "editors/EditorFrame.h"

#include <vector>

namespace velmora
{

/** What one filter editor's window looks like beyond the shared pattern: its
    width, the "TM" offset, the trim's tooltip, the panels behind the controls
    and the captions over them.
*/
struct FilterEditorLook
{
    /** A panel from y 35 down to 60 pixels above the window's bottom edge:
        `width` wide, or the window's width less `widthBelowWindow` when that
        is set.
    */
    struct Panel
    {
        int x, width, widthBelowWindow = 0;

        int widthIn (int windowWidth) const noexcept    { return widthBelowWindow > 0 ? windowWidth - widthBelowWindow : width; }
    };

    struct Caption
    {
        juce::String text;
        int x;
    };

    int width = 0;
    int trademarkOffset = 0;
    juce::String trimTooltip;
    Panel trimPanel;                    // outlined
    std::vector<Panel> panels;          // filled
    std::vector<Caption> captions;      // at baseline 47
};

/** The window every filter product shares: the black title strip, a trim
    fader in an outlined panel on the left, filled panels for the filters'
    controls, the information button, and the bottom strip in the host track's
    colour. A product's editor adds its knobs, faders and switches with
    addSlider() and addSwitch() and places them in resized() after this one's.
*/
class FilterEditor : public EditorFrame
{
public:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    FilterEditor (ProcessorFrame& processorToEdit, juce::AudioProcessorValueTreeState& state,
                  const FilterEditorLook& editorLook);
    ~FilterEditor() override;

    void paint (juce::Graphics& g) final;
    void resized() override;

    /** The panels' colour: the background darkened by 0.4. */
    juce::Colour panelColour() const     { return backgroundColour.darker (0.4f); }

    /** The captions' colour: white or black, whichever stands out on the background. */
    juce::Colour captionColour() const   { return backgroundColour.contrasting (1.0f); }

    //==============================================================================
    juce::AudioProcessorValueTreeState& valueTreeState;
    const FilterEditorLook look;

    dbLinearSlider trimFader;
    std::unique_ptr<SliderAttachment> trimFaderAttachment;
    std::unique_ptr<ProductInformationButton> informationButton;

    const juce::Rectangle<int> knobSize { 0, 0, 60, 60 },
                               buttonSize { 0, 0, 66, 20 },
                               faderSize { 0, 0, 56, 200 };

protected:
    void addSlider (juce::Slider& slider, std::unique_ptr<SliderAttachment>& attachment, const juce::String& parameterId);
    void addSwitch (juce::Button& button, std::unique_ptr<ButtonAttachment>& attachment, const juce::String& parameterId);

    /** The window's centre below the title strip. */
    int centreY() const noexcept    { return contentArea.getY() + contentArea.getHeight() / 2; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterEditor)
};

} // namespace velmora
