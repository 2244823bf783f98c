#include "FilterEditor.h"

#include "frame/ProcessorFrame.h"

namespace velmora
{

static constexpr int filterEditorHeight = 280;

FilterEditor::FilterEditor (ProcessorFrame& processorToEdit, juce::AudioProcessorValueTreeState& state,
                            const FilterEditorLook& editorLook)
    : EditorFrame (processorToEdit, { editorLook.width, filterEditorHeight, juce::Colour (0xff20364b),
                                      editorLook.trademarkOffset }),
      valueTreeState (state),
      look (editorLook),
      trimFader (editorLook.trimTooltip)
{
    setOpaque (true);
    addSlider (trimFader, trimFaderAttachment, "trim");

    informationButton = std::make_unique<ProductInformationButton> (processorToEdit);
    addAndMakeVisible (*informationButton);
}

FilterEditor::~FilterEditor() = default;

void FilterEditor::addSlider (juce::Slider& slider, std::unique_ptr<SliderAttachment>& attachment,
                              const juce::String& parameterId)
{
    addAndMakeVisible (slider);
    attachment = std::make_unique<SliderAttachment> (valueTreeState, parameterId, slider);
}

void FilterEditor::addSwitch (juce::Button& button, std::unique_ptr<ButtonAttachment>& attachment,
                              const juce::String& parameterId)
{
    addAndMakeVisible (button);
    attachment = std::make_unique<ButtonAttachment> (valueTreeState, parameterId, button);
}

//==============================================================================
void FilterEditor::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    paintTitleStrip (g);

    const auto panelHeight = (float) (getHeight() - 60);
    g.setColour (panelColour());
    g.drawRoundedRectangle (juce::Rectangle<float> ((float) look.trimPanel.x, 35.0f,
                                                    (float) look.trimPanel.widthIn (getWidth()), panelHeight),
                            5.0f, 3.0f);

    for (const auto& panel : look.panels)
        g.fillRoundedRectangle ((float) panel.x, 35.0f, (float) panel.widthIn (getWidth()), panelHeight, 5.0f);

    paintTrackStrip (g);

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
