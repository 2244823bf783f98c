/*
 * Supplies the state and drawing steps common to product windows: track name and colour, title
 * strip and bottom strip. A derived editor sets the size, calls layOutAreas() from its resized(),
 * and then paints; both strips take their horizontal position from the areas computed there. The
 * host's track changes arrive through followTrack(), which stores them for the next paint.
 */
#include "EditorFrame.h"

#include "controls/StyledFont.h"
#include "frame/ProcessorFrame.h"

namespace velmora
{

// An engaged optional joins the one shared instance, creating it if this is the first holder; an
// empty one takes no part in its lifetime.
static std::optional<juce::SharedResourcePointer<SharedSliderLookAndFeel>> acquireLookAndFeel (bool shared)
{
    if (shared)
        return std::make_optional<juce::SharedResourcePointer<SharedSliderLookAndFeel>>();

    return std::nullopt;
}

EditorFrame::EditorFrame (ProcessorFrame& processorToFrame, const Look& look)
    : juce::AudioProcessorEditor (processorToFrame),
      sharedLookAndFeel (acquireLookAndFeel (look.sharesLookAndFeel)),
      trackColour (processorToFrame.trackColour),
      trackName (processorToFrame.trackName),
      editorWidth (look.width),
      editorHeight (look.height),
      backgroundColour (look.background),
      frameProcessor (processorToFrame),
      trademarkOffset (look.trademarkOffset)
{
}

EditorFrame::~EditorFrame() = default;

//==============================================================================
void EditorFrame::followTrack (const juce::String& name, juce::Colour colour)
{
    trackName = name;
    trackColour = colour;
    repaint();
}

juce::Colour EditorFrame::trackNameColour (juce::Colour track, juce::Colour background)
{
    // Only the all-zero value counts as no colour, so opaque black (0xff000000) is still used as a
    // track colour. A contrast of 1 yields plain black or white.
    return (track.getARGB() != 0 ? track : background).contrasting (1.0f);
}

juce::String EditorFrame::channelLayoutName (int numChannels)
{
    static const juce::StringArray names { "None", "Mono", "Stereo", "LCR", "Quad",
                                           "Srnd50", "Srnd51", "Srnd70", "Srnd71" };
    // StringArray returns an empty string for an index outside the list, so no range check is
    // needed.
    return names[numChannels];
}

//==============================================================================
void EditorFrame::setEditorSize (int width, int height)
{
    // Both fields are set first because setSize() calls resized() before it returns, and overrides
    // may read them there.
    editorWidth = width;
    editorHeight = height;
    setSize (width, height);
}

void EditorFrame::layOutAreas (float scale)
{
    contentArea = getLocalBounds();
    titleArea = contentArea.removeFromTop (juce::jmin (scaled (30.0f, scale), getHeight()));
}

void EditorFrame::paintTitleStrip (juce::Graphics& g, float scale) const
{
    const auto x = titleArea.getX() + titleArea.getWidth() / 2;
    const auto y = titleArea.getY() + titleArea.getHeight() / 2;

    g.setColour (juce::Colours::black);
    g.fillRect (titleArea);

    g.setColour (juce::Colour (0xffeeeeee));
    g.setFont (styledFont (25.0f * scale, juce::Font::bold | juce::Font::italic));
    g.drawSingleLineText (frameProcessor.getName(), x, y + scaled (7.0f, scale), juce::Justification::centred);

    g.setColour (juce::Colour (0xffc0c0c0));
    g.setFont (juce::Font (10.0f * scale));
    g.drawSingleLineText ("TM", x + scaled ((float) trademarkOffset, scale), y, juce::Justification::centred);
}

juce::Colour EditorFrame::paintTrackStrip (juce::Graphics& g, float scale) const
{
    g.setColour (trackColour);
    // Measured from editorHeight, not the component's height: at 280 and scale 1 the strip starts
    // at 260 and the name's baseline is 276.
    g.fillRect (0, editorHeight - scaled (20.0f, scale), editorWidth, scaled (20.0f, scale));

    const auto nameColour = trackNameColour (trackColour, backgroundColour);
    g.setColour (nameColour);
    g.setFont (styledFont (20.0f * scale, juce::Font::bold));
    g.drawSingleLineText (trackName, centreX(), editorHeight - scaled (4.0f, scale), juce::Justification::centred);
    return nameColour;
}

} // namespace velmora
