/*
 * Builds, lays out and paints a complete plug-in window around a central meter and knobs that a
 * derived class supplies. The constructor creates the common controls and binds them to
 * parameters; once the derived class has registered its own, its setSize() call triggers
 * resized(), which computes the areas that paint() and centreX() read. Coordinates are fixed
 * pixels for a window of editorWidth by editorHeight, so painted panels and control bounds have to
 * change together. Construction and destruction both depend on the order of the members.
 */
#pragma once

#include "DynamicsEditorLook.h"
#include "frame/TrackEditor.h"

#include "controls/AutomationButtons.h"
#include "controls/BypassTextButton.h"
#include "controls/HelpButton.h"
#include "controls/InformationButton.h"
#include "controls/MakerDetails.h"
#include "controls/SharedSliderLookAndFeel.h"
#include "controls/ToggleTextButton.h"
#include "controls/VUMeter.h"
#include "controls/dbLinearSlider.h"

namespace velmora
{

/** The window every dynamics product shares: black title strip, input and
    output faders with their level meters, a central meter in a panel, the
    mode toggle, a row of knobs, the automation, bypass, help and information
    buttons, and the bottom strip in the host track's colour.

    A product's editor derives from it, owns its knobs and central meter, and
    in its constructor hands them over with setCentreMeter() and addKnob(),
    then calls setSize (editorWidth, editorHeight).
*/
template <class P>
class DynamicsEditor : public TrackEditor
{
public:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    // Leaves the window unsized, because resized() dereferences the meters and buttons made here
    // and needs the derived class's knobs to be registered. The channel counts are captured once,
    // for layoutName() to use when the look asks for the counts at opening.
    DynamicsEditor (P& processorToEdit, juce::AudioProcessorValueTreeState& state, const DynamicsEditorLook& editorLook)
        : TrackEditor (processorToEdit),
          audioProcessor (processorToEdit),
          valueTreeState (state),
          look (editorLook),
          colours (DynamicsEditorColours::from (editorLook)),
          editorWidth (editorLook.width),
          inputChannelCount (processorToEdit.getTotalNumInputChannels()),
          outputChannelCount (processorToEdit.getTotalNumOutputChannels()),
          backgroundColour (editorLook.background)
    {
        // Promises JUCE that paint() covers every pixel, so nothing behind the window is drawn;
        // the fillAll() in paint() keeps that promise.
        setOpaque (true);

        addAndMakeVisible (inputFader);
        // The attachment sets the fader from the parameter at once and then keeps the two in step,
        // so no listener is needed here.
        inputFaderAttachment = std::make_unique<SliderAttachment> (valueTreeState, audioProcessor.inputGainId, inputFader);
        inputMeter = std::make_unique<VUMeter<P>> (audioProcessor.getTotalNumInputChannels(), 0, audioProcessor);
        addAndMakeVisible (*inputMeter);

        addAndMakeVisible (outputFader);
        outputFaderAttachment = std::make_unique<SliderAttachment> (valueTreeState, audioProcessor.outputGainId, outputFader);
        outputMeter = std::make_unique<VUMeter<P>> (audioProcessor.getTotalNumOutputChannels(), 1, audioProcessor);
        addAndMakeVisible (*outputMeter);

        addAndMakeVisible (modeButton);
        modeButtonAttachment = std::make_unique<ButtonAttachment> (valueTreeState, audioProcessor.modeId, modeButton);
        addAndMakeVisible (bypassButton);
        bypassButtonAttachment = std::make_unique<ButtonAttachment> (valueTreeState, audioProcessor.bypassId, bypassButton);

        automationButtons = std::make_unique<AutomationButtons<P>> (audioProcessor);
        addAndMakeVisible (*automationButtons);

        helpButton = std::make_unique<HelpButton> (maker::helpPageFor (audioProcessor.getName()));
        addAndMakeVisible (*helpButton);

        informationButton = std::make_unique<InformationButton<P>> (audioProcessor);
        addAndMakeVisible (*informationButton);

        // Copies what the processor holds now, so that the first paint already shows the track's
        // colour and name.
        trackColour = audioProcessor.trackColour;
        trackName = audioProcessor.trackName;
    }

    //==============================================================================
    void paint (juce::Graphics& g) override
    {
        const auto w = editorWidth, h = editorHeight;
        const auto cx = centreX();
        const auto titleCentre = titleArea.getCentre();

        g.fillAll (backgroundColour);

        g.setColour (juce::Colours::black);
        g.fillRect (titleArea);

        g.setColour (juce::Colour (0xffeeeeee));
        g.setFont (juce::Font (25.0f, juce::Font::bold | juce::Font::italic));
        // The y passed here is the text's baseline, hence the 7 pixels: the 30-pixel strip has its
        // centre at 15 and the baseline at 22.
        g.drawSingleLineText (audioProcessor.getName(), titleCentre.x, titleCentre.y + 7, juce::Justification::centred);

        g.setColour (juce::Colour (0xffc0c0c0));
        g.setFont (juce::Font (10.0f));
        g.drawSingleLineText ("TM", titleCentre.x + look.trademarkOffset, titleCentre.y, juce::Justification::centred);

        g.setColour (colours.panel);
        // With a height of 420 the panel runs from y 35 to 395, five pixels short of the track
        // strip that starts at 400.
        g.fillRoundedRectangle (100.0f, 35.0f, (float) (w - 200), (float) (h - 60), 5.0f);

        g.setColour (colours.innerPanel);
        // The band behind the knob row spans y 255 to 340; the 60-pixel knobs placed at 275 end at
        // 335.
        g.fillRect (100, 255, w - 200, 85);
        // Two strips flank the central meter and carry its scale: with a 56-pixel meter they cover
        // cx - 52 to cx - 28 and cx + 28 to cx + 52.
        g.fillRect (cx - meterWidth / 2 - 24, 52, 24, meterHeight);
        g.fillRect (cx + meterWidth / 2, 52, 24, meterHeight);

        // Drawn after the strips because its 4-pixel edge overlaps them by 2: the frame starts at
        // cx - 54, while the left strip starts at cx - 52.
        juce::LookAndFeel_V2::drawBevel (g, cx - meterWidth / 2 - 26, 48, meterWidth + 52, meterHeight + 8, 4,
                                         colours.bevelTopLeft, colours.bevelBottomRight, true, true);

        g.setColour (trackColour);
        g.fillRect (0, h - 20, w, 20);

        g.setColour (DynamicsEditorColours::trackNameColour (trackColour, backgroundColour));
        g.setFont (juce::Font (20.0f, juce::Font::bold));
        g.drawSingleLineText (trackName, cx, h - 4, juce::Justification::centred);

        g.setColour (colours.text);
        g.setFont (juce::Font (11.0f, juce::Font::bold));
        g.drawSingleLineText (look.caption, cx, 45, juce::Justification::centred);

        // Each label appears in the middle of both strips: half the meter, 28, plus half a strip,
        // 12, gives the offset of 40. Colour and font are still those set for the caption.
        for (const auto& label : look.scale)
        {
            g.drawSingleLineText (label.text, cx - 40, label.baseline, juce::Justification::centred);
            g.drawSingleLineText (label.text, cx + 40, label.baseline, juce::Justification::centred);
        }

        g.setFont (juce::Font (18.0f, juce::Font::bold));
        // 50 is the middle of the left meter and fader, 22 + 56 / 2; w - 50 mirrors it on the
        // right.
        g.drawSingleLineText (layoutName (true), 50, 45, juce::Justification::centred);
        g.drawSingleLineText (layoutName (false), w - 50, 45, juce::Justification::centred);

        g.setFont (juce::Font (15.0f));
        g.drawSingleLineText ("In", look.inOutInset, 395, juce::Justification::centred);
        g.drawSingleLineText ("Out", w - look.inOutInset, 395, juce::Justification::centred);
    }

    void resized() override
    {
        contentArea = getLocalBounds();
        // removeFromTop() cuts the strip out of contentArea and returns it, so this line settles
        // both areas. The cut leaves x and width alone, which is all that centreX() reads.
        titleArea = contentArea.removeFromTop (juce::jmin (30, getHeight()));

        const auto w = editorWidth;
        const auto cx = centreX();

        inputFader.setBounds (faderSize.withPosition (22, 182));
        inputMeter->setBounds (vuSize.withPosition (22, 50));
        // Mirrors the left side: at a width of 600 the fader starts at 600 - 56 - 22 = 522 and
        // ends 22 pixels from the edge.
        outputFader.setBounds (faderSize.withPosition (w - meterWidth - 22, 182));
        outputMeter->setBounds (vuSize.withPosition (w - meterWidth - 22, 50));

        // Stays null until setCentreMeter() is called, so a resize without a central meter is
        // allowed.
        if (centreMeter != nullptr)
            centreMeter->setBounds (meterSize.withPosition (cx - meterWidth / 2, 52));

        // xFromCentre places the knob's left edge, not its middle: a knob centred in the window
        // needs -30.
        for (const auto& knob : knobs)
            knob.slider->setBounds (knobSize.withPosition (cx + knob.xFromCentre, 275));

        automationButtons->setBounds (cx - 78, 347, 156, 44);
        bypassButton.setBounds (buttonSize.withPosition (5, 5));
        modeButton.setBounds (buttonSize.withPosition (cx - 33, 229));
        helpButton->setBounds (getWidth() - 43, 5, 18, 20);
        informationButton->setBounds (getWidth() - 23, 5, 18, 20);
    }

    /** The name shown over the input or output level meter. */
    juce::String layoutName (bool input) const
    {
        // The look chooses between the counts captured at construction and the processor's present
        // ones, which let the name follow a layout change at the next repaint.
        const auto count = look.channelCountsAtOpening
                             ? (input ? inputChannelCount : outputChannelCount)
                             : (input ? audioProcessor.getTotalNumInputChannels() : audioProcessor.getTotalNumOutputChannels());

        // The channel count is itself the index: 2 gives "Stereo" and 6 gives "Srnd51".
        return layoutNames[count];   // empty beyond the list
    }

protected:
    /** Places the product's central meter in the meter panel. */
    void setCentreMeter (juce::Component& meter)
    {
        // Only a pointer is kept, so the derived class must keep the meter alive for as long as
        // the window can be resized.
        centreMeter = &meter;
        addAndMakeVisible (meter);
    }

    /** Shows a knob of the row at cx + xFromCentre and attaches it. */
    void addKnob (juce::Slider& knob, std::unique_ptr<SliderAttachment>& attachment,
                  const juce::String& parameterId, int xFromCentre)
    {
        addAndMakeVisible (knob);
        // The attachment goes into the caller's pointer but refers to the knob, so the derived
        // class has to declare it after the knob to have it destroyed first.
        attachment = std::make_unique<SliderAttachment> (valueTreeState, parameterId, knob);
        // Recorded for resized(); a knob added after the window got its size has no bounds until
        // the next resize.
        knobs.push_back ({ &knob, xFromCentre });
    }

    int centreX() const noexcept    { return contentArea.getX() + contentArea.getWidth() / 2; }

public:
    //==============================================================================
    // The shared look-and-feel comes first: it outlives every control.
    juce::SharedResourcePointer<SharedSliderLookAndFeel> sharedLookAndFeel;

    // Must stay above bypassButton, whose initialiser already uses this reference.
    P& audioProcessor;
    juce::AudioProcessorValueTreeState& valueTreeState;

    dbLinearSlider inputFader { "Adjust input gain in the range of -12db to +12db" };
    // Declared after its fader, and so destroyed before it, because the attachment detaches itself
    // from the fader on destruction. The other control and attachment pairs here keep the same
    // order.
    std::unique_ptr<SliderAttachment> inputFaderAttachment;
    dbLinearSlider outputFader { "Adjust output gain in the range of -12db to +12db" };
    std::unique_ptr<SliderAttachment> outputFaderAttachment;

    ToggleTextButton modeButton { "Peak Avg", "RMS Avg", "Selects RMS average or Peak average processing." };
    std::unique_ptr<ButtonAttachment> modeButtonAttachment;
    BypassTextButton<P> bypassButton { audioProcessor };
    std::unique_ptr<ButtonAttachment> bypassButtonAttachment;

    std::unique_ptr<AutomationButtons<P>> automationButtons;
    std::unique_ptr<VUMeter<P>> inputMeter, outputMeter;
    std::unique_ptr<HelpButton> helpButton;
    std::unique_ptr<InformationButton<P>> informationButton;

    const DynamicsEditorLook look;
    const DynamicsEditorColours colours;

    const int editorWidth, editorHeight = 420;
    // These must precede the rectangles below, whose initialisers read them; members are
    // initialised in declaration order.
    const int meterWidth = 56, meterHeight = 170, vuHeight = 130, faderHeight = 200;
    const juce::StringArray layoutNames { "None", "Mono", "Stereo", "LCR", "Quad", "Srnd50", "Srnd51", "Srnd70", "Srnd71" };
    const int inputChannelCount, outputChannelCount;

    // Both are empty until the first resized().
    juce::Rectangle<int> contentArea, titleArea;
    const juce::Rectangle<int> faderSize { 0, 0, meterWidth, faderHeight },
                               knobSize { 0, 0, 60, 60 },
                               vuSize { 0, 0, meterWidth, vuHeight },
                               meterSize { 0, 0, meterWidth, meterHeight },
                               buttonSize { 0, 0, 66, 20 };
    const juce::Colour backgroundColour;

    // JUCE shows the controls' tooltips only while such a window exists; given a parent, it lives
    // inside the editor rather than on the desktop.
    juce::TooltipWindow tooltipWindow { this };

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
