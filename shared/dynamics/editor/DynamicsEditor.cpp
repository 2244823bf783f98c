/*
 * Builds, paints and lays out the window around controls that partly belong to a derived editor.
 * The constructor creates the shared controls and ties them to parameters; the derived constructor
 * then registers its meter and knobs, and sizes the window last so that resized() can place
 * everything. Painting and layout share one set of fixed coordinates: paint() draws the panels and
 * captions at places that resized() fills with controls, so a position changed in one usually has
 * to change in the other.
 */
#include "DynamicsEditor.h"

#include "controls/MakerDetails.h"
#include "controls/StyledFont.h"
#include "dynamics/DynamicsFrame.h"

namespace velmora
{

// Takes the look as an argument because the base class is initialised before the look member
// exists. The height of 420 is the same for each product, and the fixed y positions below count on
// it.
static EditorFrame::Look frameLookOf (const DynamicsEditorLook& look)
{
    return { look.width, 420, look.background, look.trademarkOffset };
}

DynamicsEditor::DynamicsEditor (DynamicsFrame& processorToEdit, juce::AudioProcessorValueTreeState& state,
                                const DynamicsEditorLook& editorLook)
    : EditorFrame (processorToEdit, frameLookOf (editorLook)),
      dynamicsProcessor (processorToEdit),
      valueTreeState (state),
      bypassButton (processorToEdit),
      look (editorLook),
      colours (DynamicsEditorColours::from (editorLook)),
      inputChannelCount (processorToEdit.getTotalNumInputChannels()),
      outputChannelCount (processorToEdit.getTotalNumOutputChannels())
{
    // Holds because paint() starts by filling the whole window.
    setOpaque (true);

    addAndMakeVisible (inputFader);
    // The attachment is declared after its fader in the class, so it is destroyed first and never
    // refers to a dead slider. The same order holds for the other attachments here.
    inputFaderAttachment = std::make_unique<SliderAttachment> (valueTreeState, DynamicsFrame::inputGainId, inputFader);
    inputMeter = std::make_unique<VUMeterComponent> (dynamicsProcessor.getTotalNumInputChannels(), 0, dynamicsProcessor);
    addAndMakeVisible (*inputMeter);

    addAndMakeVisible (outputFader);
    outputFaderAttachment = std::make_unique<SliderAttachment> (valueTreeState, DynamicsFrame::outputGainId, outputFader);
    outputMeter = std::make_unique<VUMeterComponent> (dynamicsProcessor.getTotalNumOutputChannels(), 1, dynamicsProcessor);
    addAndMakeVisible (*outputMeter);

    addAndMakeVisible (modeButton);
    modeButtonAttachment = std::make_unique<ButtonAttachment> (valueTreeState, DynamicsFrame::modeId, modeButton);
    addAndMakeVisible (bypassButton);
    bypassButtonAttachment = std::make_unique<ButtonAttachment> (valueTreeState, DynamicsFrame::bypassId, bypassButton);

    automationButtons = std::make_unique<AutomationButtonsComponent> (dynamicsProcessor);
    addAndMakeVisible (*automationButtons);

    helpButton = std::make_unique<HelpButton> (maker::helpPageFor (dynamicsProcessor.getName()));
    addAndMakeVisible (*helpButton);

    informationButton = std::make_unique<ProductInformationButton> (dynamicsProcessor);
    addAndMakeVisible (*informationButton);
}

// The derived editor's knobs and meter are already gone when this runs. centreMeter and knobs are
// plain pointers that own nothing, so they need no release.
DynamicsEditor::~DynamicsEditor() = default;

//==============================================================================
void DynamicsEditor::paint (juce::Graphics& g)
{
    const auto w = editorWidth, h = editorHeight;
    const auto cx = centreX();

    g.fillAll (backgroundColour);
    paintTitleStrip (g);

    g.setColour (colours.panel);
    g.fillRoundedRectangle (100.0f, 35.0f, (float) (w - 200), (float) (h - 60), 5.0f);

    // Backs the knob row: it spans y 255 to 340, and the knobs occupy 275 to 335.
    g.setColour (colours.innerPanel);
    g.fillRect (100, 255, w - 200, 85);

    // The strips flank the 56 wide meter, from 28 to 52 pixels either side of the centre, and
    // carry the scale labels.
    g.setColour (colours.strips);
    g.fillRect (cx - meterWidth / 2 - 24, 52, 24, meterHeight);
    g.fillRect (cx + meterWidth / 2, 52, 24, meterHeight);

    // Drawn after the strips because its 4 pixel edge covers their outermost 2 pixels. Inside the
    // edge, y 52 to 222 stays free, exactly the meter's height.
    juce::LookAndFeel_V2::drawBevel (g, cx - meterWidth / 2 - 26, 48, meterWidth + 52, meterHeight + 8, 4,
                                     colours.bevelTopLeft, colours.bevelBottomRight, true, true);

    paintTrackStrip (g);

    g.setColour (colours.text);
    g.setFont (styledFont (11.0f, juce::Font::bold));
    g.drawSingleLineText (look.caption, cx, 45, juce::Justification::centred);

    // An offset of 40 is the middle of each strip (28 to 52), so the labels stand centred in it.
    for (const auto& label : look.scale)
    {
        g.drawSingleLineText (label.text, cx - 40, label.baseline, juce::Justification::centred);
        g.drawSingleLineText (label.text, cx + 40, label.baseline, juce::Justification::centred);
    }

    g.setFont (styledFont (18.0f, juce::Font::bold));
    // 50 is the centre of the left fader column: it starts at 22 and is 56 wide. The output name
    // mirrors this from the right edge.
    g.drawSingleLineText (layoutName (true), 50, 45, juce::Justification::centred);
    g.drawSingleLineText (layoutName (false), w - 50, 45, juce::Justification::centred);

    g.setFont (juce::Font (15.0f));
    g.drawSingleLineText ("In", look.inOutInset, 395, juce::Justification::centred);
    g.drawSingleLineText ("Out", w - look.inOutInset, 395, juce::Justification::centred);
}

// Dereferences the shared controls without a check, so the size may be set only after this class's
// constructor has finished.
void DynamicsEditor::resized()
{
    layOutAreas();

    const auto w = editorWidth;
    const auto cx = centreX();

    // The level meter ends at y 180 and the fader starts at 182, leaving a gap of 2 pixels.
    inputFader.setBounds (faderSize.withPosition (22, 182));
    inputMeter->setBounds (vuSize.withPosition (22, 50));
    outputFader.setBounds (faderSize.withPosition (w - meterWidth - 22, 182));
    outputMeter->setBounds (vuSize.withPosition (w - meterWidth - 22, 50));

    // Stays null until setCentreMeter() is called, so a window without a central meter can still
    // be laid out.
    if (centreMeter != nullptr)
        centreMeter->setBounds (meterSize.withPosition (cx - meterWidth / 2, 52));

    // The offset gives the knob's left edge, not its middle: a 60 wide knob centred under the
    // meter needs -30.
    for (const auto& knob : knobs)
        knob.slider->setBounds (knobSize.withPosition (cx + knob.xFromCentre, 275));

    // The size repeats the automation panel's own group area, whose children do not adapt to other
    // bounds.
    automationButtons->setBounds (cx - 78, 347, 156, 44);
    bypassButton.setBounds (buttonSize.withPosition (5, 5));
    modeButton.setBounds (buttonSize.withPosition (cx - 33, 229));
    helpButton->setBounds (getWidth() - 43, 5, 18, 20);
    informationButton->setBounds (getWidth() - 23, 5, 18, 20);
}

// Uses either the counts stored by the constructor or the processor's present ones. In the second
// case a changed layout shows at the next paint.
juce::String DynamicsEditor::layoutName (bool input) const
{
    const auto count = look.channelCountsAtOpening
                         ? (input ? inputChannelCount : outputChannelCount)
                         : (input ? dynamicsProcessor.getTotalNumInputChannels()
                                  : dynamicsProcessor.getTotalNumOutputChannels());

    return channelLayoutName (count);
}

//==============================================================================
void DynamicsEditor::setCentreMeter (juce::Component& meter)
{
    // Not owned: the meter must outlive any later resized(). Call this before the window is sized,
    // or the meter gets no bounds until the next resize.
    centreMeter = &meter;
    addAndMakeVisible (meter);
}

// The new attachment goes into the caller's pointer, so the derived editor owns it and should
// declare it after the knob. Only the knob's address is kept here, for resized().
void DynamicsEditor::addKnob (juce::Slider& knob, std::unique_ptr<SliderAttachment>& attachment,
                              const juce::String& parameterId, int xFromCentre)
{
    addAndMakeVisible (knob);
    attachment = std::make_unique<SliderAttachment> (valueTreeState, parameterId, knob);
    knobs.push_back ({ &knob, xFromCentre });
}

} // namespace velmora
