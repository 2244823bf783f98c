/*
 * Builds, owns and paints the common part of a filter product's window. The add functions create a
 * control, hand it to keep() for ownership and display, then bind it to its parameter, returning a
 * reference the product can hold. The product sets the window size after its controls exist, which
 * leads to resized(); the areas found there serve placeColumn() and the strips in paint().
 */
#include "FilterEditor.h"

#include "frame/ProcessorFrame.h"

namespace velmora
{

static constexpr int filterEditorHeight = 280;

// The trim fader is made in the initialiser list, so the control and attachment containers and
// valueTreeState must be declared before it. The frame's look gets four values, leaving
// sharesLookAndFeel at its default of true.
FilterEditor::FilterEditor (ProcessorFrame& processorToEdit, juce::AudioProcessorValueTreeState& state,
                            const FilterEditorLook& editorLook)
    : EditorFrame (processorToEdit, { editorLook.width, filterEditorHeight, juce::Colour (0xff20364b),
                                      editorLook.trademarkOffset }),
      valueTreeState (state),
      look (editorLook),
      trimFader (addFader (editorLook.trimTooltip, "trim"))
{
    setOpaque (true);

    informationButton = std::make_unique<ProductInformationButton> (processorToEdit);
    addAndMakeVisible (*informationButton);
}

FilterEditor::~FilterEditor() = default;

template <class Control>
Control& FilterEditor::keep (std::unique_ptr<Control> control)
{
    addAndMakeVisible (*control);
    // The array takes over the released pointer and hands it back as a Component, hence the cast.
    // It stores pointers, so the returned reference stays valid as more controls are added.
    return *static_cast<Control*> (controls.add (control.release()));
}

dbLinearSlider& FilterEditor::addFader (const juce::String& tooltip, const juce::String& parameterId)
{
    auto& fader = keep (std::make_unique<dbLinearSlider> (tooltip));
    sliderAttachments.push_back (std::make_unique<SliderAttachment> (valueTreeState, parameterId, fader));
    return fader;
}

RotarySlider& FilterEditor::addKnob (const juce::String& title, const juce::String& tooltip,
                                     const juce::String& parameterId)
{
    auto& knob = keep (std::make_unique<RotarySlider> (title, tooltip));
    sliderAttachments.push_back (std::make_unique<SliderAttachment> (valueTreeState, parameterId, knob));
    return knob;
}

ToggleTextButton& FilterEditor::addSwitch (const juce::String& onText, const juce::String& offText,
                                           const juce::String& tooltip, const juce::String& parameterId)
{
    auto& button = keep (std::make_unique<ToggleTextButton> (onText, offText, tooltip));
    buttonAttachments.push_back (std::make_unique<ButtonAttachment> (valueTreeState, parameterId, button));
    return button;
}

void FilterEditor::placeColumn (juce::Component& toggle, juce::Component& upperKnob, juce::Component& lowerKnob, int x)
{
    // Needs contentArea, so a product calls this class's resized() first. At a height of 280 the
    // area spans 30 to 280, cy is 155 and the knobs sit at 95 and 185.
    const auto cy = contentArea.getY() + contentArea.getHeight() / 2;
    // The switch is 66 pixels wide and the knobs 60, so 3 pixels to the left centres it over them.
    toggle.setBounds (buttonSize.withPosition (x - 3, 45));
    upperKnob.setBounds (knobSize.withPosition (x, cy - 60));
    lowerKnob.setBounds (knobSize.withPosition (x, cy + 30));
}

//==============================================================================
void FilterEditor::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    paintTitleStrip (g);

    // At a height of 280 this is 220, so panels end at 255, just above the track strip at 260.
    const auto panelHeight = (float) (getHeight() - 60);
    g.setColour (panelColour());
    g.drawRoundedRectangle (juce::Rectangle<float> ((float) look.trimPanel.x, 35.0f,
                                                    (float) look.trimPanel.widthIn (getWidth()), panelHeight),
                            5.0f, 3.0f);

    for (const auto& panel : look.panels)
        g.fillRoundedRectangle ((float) panel.x, 35.0f, (float) panel.widthIn (getWidth()), panelHeight, 5.0f);

    paintTrackStrip (g);

    // Set after paintTrackStrip(), which leaves the context in the track name's colour.
    g.setColour (captionColour());
    g.setFont (juce::Font (13.0f));

    for (const auto& caption : look.captions)
        g.drawSingleLineText (caption.text, caption.x, 47, juce::Justification::centred);
}

void FilterEditor::resized()
{
    layOutAreas();
    trimFader.setBounds (faderSize.withPosition (22, 50));
    informationButton->setBounds (getWidth() - 20, 5, 18, 20);
}

} // namespace velmora
