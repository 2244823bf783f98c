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
    colour.

    A product's editor declares its controls as references made by
    addFader(), addKnob() and addSwitch(): the frame owns them and their
    attachments (made in declaration order, released before the controls),
    and the product places them in resized() after this one's.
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

private:
    juce::OwnedArray<juce::Component> controls;
    std::vector<std::unique_ptr<SliderAttachment>> sliderAttachments;
    std::vector<std::unique_ptr<ButtonAttachment>> buttonAttachments;

public:
    //==============================================================================
    juce::AudioProcessorValueTreeState& valueTreeState;
    const FilterEditorLook look;

    dbLinearSlider& trimFader;
    std::unique_ptr<ProductInformationButton> informationButton;

    const juce::Rectangle<int> knobSize { 0, 0, 60, 60 },
                               buttonSize { 0, 0, 66, 20 },
                               faderSize { 0, 0, 56, 200 };

protected:
    /** A control shown in the window and bound to its parameter. */
    dbLinearSlider& addFader (const juce::String& tooltip, const juce::String& parameterId);
    RotarySlider& addKnob (const juce::String& title, const juce::String& tooltip, const juce::String& parameterId);
    ToggleTextButton& addSwitch (const juce::String& onText, const juce::String& offText, const juce::String& tooltip,
                                 const juce::String& parameterId);

    /** A column of a filter panel: its switch at (x - 3, 45) above two knobs
        at (x, cy - 60) and (x, cy + 30), cy being the centre below the title.
    */
    void placeColumn (juce::Component& toggle, juce::Component& upperKnob, juce::Component& lowerKnob, int x);

private:
    template <class Control>
    Control& keep (std::unique_ptr<Control> control);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterEditor)
};

} // namespace velmora
