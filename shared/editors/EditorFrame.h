#pragma once

#include "controls/SharedSliderLookAndFeel.h"
#include "frame/TrackFollower.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace velmora
{

class ProcessorFrame;

/** What every product's window shares: the suite's look-and-feel (held
    before any control exists), the tooltip window, the title strip with the
    product name and "TM", and the bottom strip in the host track's colour with
    the track's name, which follows the host through the processor frame.

    A product's editor derives from it, builds its controls, calls
    setEditorSize(), and from its paint() calls paintTitleStrip() and
    paintTrackStrip() where its own steps need them. Every size and offset
    scales with the window scale the editor passes (1 for fixed windows).
*/
class EditorFrame : public juce::AudioProcessorEditor,
                    public TrackFollower
{
public:
    struct Look
    {
        int width = 0, height = 0;
        juce::Colour background;
        int trademarkOffset = 0;            // "TM" right of the title's centre
        bool sharesLookAndFeel = true;      // false: JUCE's own look-and-feel
    };

    EditorFrame (ProcessorFrame& processorToFrame, const Look& look);
    ~EditorFrame() override;

    //==============================================================================
    /** Copies the track's name and colour and repaints. */
    void followTrack (const juce::String& name, juce::Colour colour) override;

    /** The track name's colour: contrasting with the track colour, or with the
        background while the host has reported none.
    */
    static juce::Colour trackNameColour (juce::Colour trackColour, juce::Colour background);

    /** The name over a meter or fader for a bus of this many channels:
        "None", "Mono", "Stereo", "LCR", "Quad", "Srnd50", "Srnd51", "Srnd70",
        "Srnd71"; empty beyond eight.
    */
    static juce::String channelLayoutName (int numChannels);

    //==============================================================================
    // Held first, so that it outlives every control of the window.
    std::optional<juce::SharedResourcePointer<SharedSliderLookAndFeel>> sharedLookAndFeel;

    juce::Colour trackColour { 0x00000000 };
    juce::String trackName;
    int editorWidth, editorHeight;
    const juce::Colour backgroundColour;
    juce::Rectangle<int> contentArea, titleArea;

protected:
    /** Sets editorWidth and editorHeight and the window's size. */
    void setEditorSize (int width, int height);

    /** contentArea: the local bounds; titleArea: the top int(30 × scale)
        pixels (at most the height) taken from it.
    */
    void layOutAreas (float scale = 1.0f);

    /** The horizontal centre of contentArea. */
    int centreX() const noexcept    { return contentArea.getX() + contentArea.getWidth() / 2; }

    /** The black title strip with the product name and "TM". */
    void paintTitleStrip (juce::Graphics& g, float scale = 1.0f) const;

    /** The bottom strip in the track colour and the track name on it; leaves
        the graphics context in the track name's colour, and returns it.
    */
    juce::Colour paintTrackStrip (juce::Graphics& g, float scale = 1.0f) const;

    /** int(value × scale), the truncated single-precision product the scaled
        layouts use.
    */
    static int scaled (float value, float scale) noexcept    { return (int) (value * scale); }

private:
    ProcessorFrame& frameProcessor;
    const int trademarkOffset;

public:
    juce::TooltipWindow tooltipWindow { this };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorFrame)
};

} // namespace velmora
