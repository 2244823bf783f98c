#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora
{

/** The part of every product's editor that the processor frame talks to: the
    copies of the host track's name and colour that the editor paints in its
    bottom strip.
*/
class TrackEditor : public juce::AudioProcessorEditor
{
public:
    using juce::AudioProcessorEditor::AudioProcessorEditor;

    /** Copies the track's name and colour and repaints. */
    void setTrack (const juce::String& name, juce::Colour colour)
    {
        trackName = name;
        trackColour = colour;
        repaint();
    }

    juce::Colour trackColour { 0x00000000 };
    juce::String trackName;
};

} // namespace velmora
