#pragma once

#include "AutomationButtons.h"
#include "DynamicsEditorLook.h"
#include "VUMeter.h"

#include "controls/BypassTextButton.h"
#include "controls/HelpButton.h"
#include "controls/InformationButton.h"
#include "controls/ToggleTextButton.h"
#include "controls/dbLinearSlider.h"
#include "editors/EditorFrame.h"

namespace velmora
{

class DynamicsFrame;

/** The window every dynamics product shares: black title strip, input and
    output faders with their level meters, a central meter in a panel, the
    mode toggle, a row of knobs, the automation, bypass, help and information
    buttons, and the bottom strip in the host track's colour.

    A product's editor derives from it, owns its knobs and central meter, and
    in its constructor hands them over with setCentreMeter() and addKnob(),
    then calls setEditorSize (editorWidth, editorHeight).
*/
class DynamicsEditor : public EditorFrame
{
public:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    DynamicsEditor (DynamicsFrame& processorToEdit, juce::AudioProcessorValueTreeState& state,
                    const DynamicsEditorLook& editorLook);
    ~DynamicsEditor() override;

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The name shown over the input or output level meter. */
    juce::String layoutName (bool input) const;

protected:
    /** Places the product's central meter in the meter panel. */
    void setCentreMeter (juce::Component& meter);

    /** Shows a knob of the row at cx + xFromCentre and attaches it. */
    void addKnob (juce::Slider& knob, std::unique_ptr<SliderAttachment>& attachment,
                  const juce::String& parameterId, int xFromCentre);

public:
    //==============================================================================
    DynamicsFrame& dynamicsProcessor;
    juce::AudioProcessorValueTreeState& valueTreeState;

    dbLinearSlider inputFader { "Adjust input gain in the range of -12db to +12db" };
    std::unique_ptr<SliderAttachment> inputFaderAttachment;
    dbLinearSlider outputFader { "Adjust output gain in the range of -12db to +12db" };
    std::unique_ptr<SliderAttachment> outputFaderAttachment;

    ToggleTextButton modeButton { "Peak Avg", "RMS Avg", "Selects RMS average or Peak average processing." };
    std::unique_ptr<ButtonAttachment> modeButtonAttachment;
    ProductBypassButton bypassButton;
    std::unique_ptr<ButtonAttachment> bypassButtonAttachment;

    std::unique_ptr<AutomationButtonsComponent> automationButtons;
    std::unique_ptr<VUMeterComponent> inputMeter, outputMeter;
    std::unique_ptr<HelpButton> helpButton;
    std::unique_ptr<ProductInformationButton> informationButton;

    const DynamicsEditorLook look;
    const DynamicsEditorColours colours;

    const int meterWidth = 56, meterHeight = 170, vuHeight = 130, faderHeight = 200;
    const int inputChannelCount, outputChannelCount;

    const juce::Rectangle<int> faderSize { 0, 0, meterWidth, faderHeight },
                               knobSize { 0, 0, 60, 60 },
                               vuSize { 0, 0, meterWidth, vuHeight },
                               meterSize { 0, 0, meterWidth, meterHeight },
                               buttonSize { 0, 0, 66, 20 };

private:
    struct Knob
    {
        juce::Slider* slider;
        int xFromCentre;
    };

    juce::Component* centreMeter = nullptr;
    std::vector<Knob> knobs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicsEditor)
};

} // namespace velmora
