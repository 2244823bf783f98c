/*
 * Builds the Scopio window, ties its controls to the parameters, and passes audio frames from the
 * processor to the display. The timer polls for a frame, takeFrame() lets the display analyse it,
 * and a repaint shows the new levels. The window scale makes a round trip through the processor's
 * saved state: a toggle writes it there, then applyScaleFromState() reads it back and resizes the
 * window. Painting and layout multiply base coordinates by that same scale, so a position changed
 * in paint() often needs its partner in resized() changed too.
 */
#include "ScopioAudioProcessorEditor.h"
#include "WindowScale.h"

#include "controls/MakerDetails.h"
#include "controls/StyledFont.h"

namespace
{
    // A free function, because the base class takes the look before any member of the editor
    // exists.
    velmora::EditorFrame::Look scopioLook()
    {
        velmora::EditorFrame::Look look;
        look.width = scopio::windowScale::baseWidth;
        look.height = scopio::windowScale::baseHeight;
        look.background = juce::Colour (ScopioAudioProcessorEditor::background);
        look.trademarkOffset = 70;
        look.sharesLookAndFeel = false;     // Scopio keeps JUCE's own look
        return look;
    }
}

//==============================================================================
ScopioAudioProcessorEditor::ScopioAudioProcessorEditor (ScopioAudioProcessor& p, juce::AudioProcessorValueTreeState& state)
    : ScopioAudioProcessorEditor (p, state, scopio::windowScale::maximumForMainDisplay())
{
}

// Each control is made before its attachment, all children before the first sizing, and the timer
// starts last, since each step uses what the earlier ones made.
ScopioAudioProcessorEditor::ScopioAudioProcessorEditor (ScopioAudioProcessor& processorToEdit,
                                                        juce::AudioProcessorValueTreeState& state,
                                                        float maximumScale)
    : EditorFrame (processorToEdit, scopioLook()),
      processor (processorToEdit),
      valueTreeState (state),
      bypassButton (processorToEdit)
{
    setOpaque (true);

    addAndMakeVisible (bypassButton);
    bypassAttachment = std::make_unique<ButtonAttachment> (valueTreeState, ScopioAudioProcessor::bypassId, bypassButton);

    helpButton = std::make_unique<velmora::HelpButton> (velmora::maker::helpPageFor (processor.getName()));
    addAndMakeVisible (*helpButton);

    informationButton = std::make_unique<velmora::InformationButton<ScopioAudioProcessor>> (processor);
    addAndMakeVisible (*informationButton);

    addAndMakeVisible (scaleButton);
    scaleButton.onClick = [this] { toggleScale(); };

    spectroGram = std::make_unique<SpectroGram> (processor, valueTreeState);
    addAndMakeVisible (*spectroGram);

    addAndMakeVisible (responseSlider);
    responseSlider.setTooltip ("The Response control allows you to adjust\nhow quickly Scopio integrates the ongoing RMS levels.\nDefault is 0.97 (97%)");
    responseAttachment = std::make_unique<SliderAttachment> (valueTreeState, ScopioAudioProcessor::responseId, responseSlider);

    addAndMakeVisible (bandMinSlider);
    bandMinSlider.setTooltip ("Sets the minimum level of the desired spectral band\nwith values from -66db to -33db.\nDefault is -50db");
    bandMinAttachment = std::make_unique<SliderAttachment> (valueTreeState, ScopioAudioProcessor::bandLimitMinId, bandMinSlider);

    addAndMakeVisible (bandMaxSlider);
    bandMaxSlider.setTooltip ("Sets the maximum level of the desired spectral band\nwith values from -27db to -6db.\nDefault is -9db");
    bandMaxAttachment = std::make_unique<SliderAttachment> (valueTreeState, ScopioAudioProcessor::bandLimitMaxId, bandMaxSlider);

    // The attachments bring the buttons, and through them the display's
    // switches, to the stored parameters at once.
    weightingButtons = std::make_unique<WeightingButtons> (*spectroGram);
    addAndMakeVisible (*weightingButtons);
    // WeightingButtons has installed its click handlers by now, so a stored value that differs
    // from a button's initial state reaches the display.
    weightingAttachment = std::make_unique<ButtonAttachment> (valueTreeState, ScopioAudioProcessor::weightingId,
                                                              *weightingButtons->pinkButton);
    plus3dbAttachment = std::make_unique<ButtonAttachment> (valueTreeState, ScopioAudioProcessor::plus3dbId,
                                                            *weightingButtons->shelfButton);

    maxScale = maximumScale;
    // resized() dereferences the help and information buttons, the display and the weighting
    // buttons, so the window may get its size only after all four exist.
    applyScaleFromState();
    scaleButton.setButtonText (scale > 1.0f ? "-" : "+");
    scaleButton.setTooltip ("Allows the plugin to be scaled from from 1.0X to " + juce::String (maxScale)
                            + "X.\nDefault is 1.0X.");

    // At 48 kHz a 4096-sample frame takes about 85 ms to fill, so ticks 33 ms apart leave time to
    // give one back before the next is full.
    startTimer (33);
}

ScopioAudioProcessorEditor::~ScopioAudioProcessorEditor()
{
    // Ends the ticks while the display still exists, as the Timer base is destroyed only after the
    // members. The attachments are declared after their controls and so are destroyed before them.
    stopTimer();
}

//==============================================================================
void ScopioAudioProcessorEditor::applyScaleFromState()
{
    scale = scopio::windowScale::fromProperty (processor.savedState.getProperty (ScopioAudioProcessor::pluginScaleId));

    const auto size = scopio::windowScale::Size::at (scale);
    // Set before the resize, since resized() and paint() read both scale and spectroSide.
    spectroSide = size.spectroSide;
    setEditorSize (size.width, size.height);
}

void ScopioAudioProcessorEditor::toggleScale()
{
    // There are only two targets: a saved scale of 1.3 counts as scaled up, so the first click
    // goes to 1.0 and the next to maxScale. The button shows the coming action, so its text is
    // chosen from the old scale.
    const auto scaledUp = scale > 1.0f;
    scaleButton.setButtonText (scaledUp ? "+" : "-");
    // Written whole into the saved state, which a host may be saving on
    // another thread right now.
    processor.savedState.setProperty (ScopioAudioProcessor::pluginScaleId, scaledUp ? 1.0 : (double) maxScale);
    applyScaleFromState();
}

bool ScopioAudioProcessorEditor::takeFrame()
{
    // The frame is the editor's from the moment it is seen waiting until it
    // is given back, after the analysis.
    const auto taken = processor.frameHandOff.take ([this] (scopio::AnalysisFrame& frame)
    {
        // While the display is frozen this returns without analysing, but the frame is still given
        // back, so the audio thread can hand over another.
        spectroGram->analyseFrame (frame);
    });

    if (taken)
        spectroGram->repaint();

    return taken;
}

void ScopioAudioProcessorEditor::timerCallback()
{
    takeFrame();
}

//==============================================================================
void ScopioAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto s = scale;
    const auto width = getWidth(), height = getHeight();
    const auto heightF = (float) height;

    g.fillAll (backgroundColour);
    paintTitleStrip (g, s);

    g.setColour (backgroundColour.contrasting (0.8f));
    g.setFont (velmora::styledFont (18.0f * s, juce::Font::bold));
    g.drawSingleLineText (channelLayoutName (processor.getTotalNumInputChannels()), scaled (47.0f, s), scaled (52.0f, s),
                          juce::Justification::centred);
    g.drawSingleLineText ("Scopio Analyzer", centreX(), scaled (45.0f, s), juce::Justification::centred);

    // The bevelled frame of the display, and the strip above it for the scale.
    const auto panel = backgroundColour.darker (0.4f);
    // At 1.0 the outer 420 × 432 leaves 412 × 424 inside the 4 pixel bevel: a 12 pixel scale strip
    // above the 412 pixel square display.
    juce::LookAndFeel_V2::drawBevel (g, centreX() - spectroSide / 2 - scaled (4.0f, s), scaled (56.0f, s),
                                     scaled (420.0f, s), scaled (432.0f, s), scaled (4.0f, s),
                                     panel.darker (0.95f), panel.brighter (0.25f), true, true);

    g.setColour (juce::Colours::black);
    g.fillRect ((width - spectroSide) / 2, (int) (56.0f * s + 4.0f * s), spectroSide, scaled (12.0f, s));

    const auto scaleBaseline = (int) (12.0f * s + 58.0f * s);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (10.0f * s));

    // An inset is the distance of a label's centre from the window's left or right edge. It
    // follows the lines that SpectroGram::paint() draws: at 1.0 the left -12 dB line is 22.8
    // pixels into a display that starts at x = 24, so its label sits at 46. Changing the display's
    // column width or decibel span moves those lines but not these labels.
    struct Mark { const char* text; float inset; };
    const Mark leftMarks[] = { { "-12", 46.0f }, { "-24", 69.0f }, { "-36", 91.0f }, { "-48", 113.0f }, { "-60", 135.0f } };
    const Mark rightMarks[] = { { "-12", 47.0f }, { "-24", 71.0f }, { "-36", 93.0f }, { "-48", 116.0f }, { "-60", 139.0f } };

    for (const auto& mark : leftMarks)
        g.drawSingleLineText (mark.text, scaled (mark.inset, s), scaleBaseline, juce::Justification::centred);

    g.drawSingleLineText ("Hz", centreX(), scaleBaseline, juce::Justification::centred);

    for (const auto& mark : rightMarks)
        g.drawSingleLineText (mark.text, width - scaled (mark.inset, s), scaleBaseline, juce::Justification::centred);

    g.setColour (juce::Colour (0xffffff00));
    g.drawSingleLineText ("Left", scaled (177.0f, s), scaleBaseline, juce::Justification::centred);
    g.drawSingleLineText ("Right", width - scaled (178.0f, s), scaleBaseline, juce::Justification::centred);

    paintTrackStrip (g, s);

    // The panels behind the sliders and the weighting buttons, and their captions.
    g.setColour (panel);
    g.fillRoundedRectangle (20.0f * s, heightF - 80.0f * s, 104.0f * s, 55.0f * s, 3.0f * s);
    g.fillRoundedRectangle (130.0f * s, heightF - 80.0f * s, 100.0f * s, 55.0f * s, 3.0f * s);
    g.fillRoundedRectangle (236.0f * s, heightF - 80.0f * s, 204.0f * s, 55.0f * s, 3.0f * s);

    g.setColour (panel.contrasting (0.8f));
    g.setFont (velmora::styledFont (10.0f * s, juce::Font::bold));

    // x is the caption's centre, up the distance of its baseline from the bottom edge. Slider
    // captions are centred below their sliders: Band Minimum runs from 238 to 338, hence 288.
    struct Caption { const char* text; float x, up; };
    const Caption captions[] = { { "Response", 72.0f, 28.0f }, { "Weighting", 200.0f, 63.0f },
                                 { "Low End", 200.0f, 41.0f }, { "+3db Shelf", 200.0f, 31.0f },
                                 { "Band Minimum", 288.0f, 28.0f }, { "Band Maximum", 388.0f, 28.0f } };

    for (const auto& caption : captions)
        g.drawSingleLineText (caption.text, scaled (caption.x, s), height - scaled (caption.up, s),
                              juce::Justification::centred);
}

void ScopioAudioProcessorEditor::resized()
{
    const auto s = scale;
    const auto width = getWidth(), height = getHeight();

    layOutAreas (s);

    bypassButton.setBounds (scaled (5.0f, s), scaled (5.0f, s), scaled (66.0f, s), scaled (20.0f, s));
    // The three small buttons are placed from the right edge, 18 wide and 20 apart, which leaves
    // 23 - 18 = 5 pixels free at the edge at 1.0.
    helpButton->setBounds (width - scaled (43.0f, s), scaled (5.0f, s), scaled (18.0f, s), scaled (20.0f, s));
    informationButton->setBounds (width - scaled (23.0f, s), scaled (5.0f, s), scaled (18.0f, s), scaled (20.0f, s));
    scaleButton.setBounds (width - scaled (63.0f, s), scaled (5.0f, s), scaled (18.0f, s), scaled (20.0f, s));
    spectroGram->setBounds ((width - spectroSide) / 2, (int) (56.0f * s + 16.0f * s), spectroSide, spectroSide);
    responseSlider.setBounds (scaled (22.0f, s), height - scaled (77.0f, s), scaled (100.0f, s), scaled (40.0f, s));
    // At 1.0 this is 40 wide, the width at which WeightingButtons::resized() has a unit of exactly
    // 1; its two buttons then need 47 of the 48 pixels of height.
    weightingButtons->setBounds (scaled (132.0f, s), height - scaled (76.0f, s), scaled (40.0f, s), scaled (48.0f, s));
    bandMinSlider.setBounds (scaled (238.0f, s), height - scaled (77.0f, s), scaled (100.0f, s), scaled (40.0f, s));
    bandMaxSlider.setBounds (scaled (338.0f, s), height - scaled (77.0f, s), scaled (100.0f, s), scaled (40.0f, s));
}
