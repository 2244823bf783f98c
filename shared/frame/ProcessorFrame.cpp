#include "ProcessorFrame.h"
#include "StateReader.h"
#include "TrackEditor.h"

namespace velmora
{

ProcessorFrame::ProcessorFrame (const BusesProperties& buses,
                                const juce::String& name,
                                juce::AudioProcessorValueTreeState::ParameterLayout layout)
    : juce::AudioProcessor (buses),
      valueTreeState (*this, &undoManager, juce::Identifier (name), std::move (layout)),
      productName (name)
{
}

//==============================================================================
void ProcessorFrame::getStateInformation (juce::MemoryBlock& destData)
{
    // copyState() flushes the latest parameter values into the tree first.
    juce::MemoryOutputStream stream (destData, false);
    valueTreeState.copyState().writeToStream (stream);
}

void ProcessorFrame::setStateInformation (const void* data, int sizeInBytes)
{
    static const juce::Identifier paramType ("PARAM");

    if (data == nullptr || sizeInBytes <= 0)
        return;

    // A project file is outside input: our own reader refuses malformed bytes
    // as a whole, where JUCE's could hang, over-allocate or take a part.
    auto tree = readStateTree (data, (size_t) sizeInBytes);

    // Foreign bytes can still make a tree, but one without a single parameter
    // node: taking it would set every parameter to its default.
    if (! tree.has_value() || ! tree->getChildWithName (paramType).isValid())
        return;

    // No NaN, infinity or out-of-range value reaches a parameter, and no id
    // that JUCE would have to convert.
    screenParameterValues (*tree, valueTreeState);

    valueTreeState.replaceState (*tree);
}

void ProcessorFrame::updateTrackProperties (const TrackProperties& properties)
{
    trackName = properties.name;
    trackColour = properties.colour;

    if (auto* editor = dynamic_cast<TrackEditor*> (getActiveEditor()))
        editor->setTrack (trackName, trackColour);
}

bool ProcessorFrame::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return isMonoOrStereoWithEqualSets (layouts);
}

bool ProcessorFrame::isMonoOrStereoWithEqualSets (const BusesLayout& layouts)
{
    const auto input = layouts.getMainInputChannelSet();
    const auto output = layouts.getMainOutputChannelSet();

    if (input != output)
        return false;

    const auto numChannels = input.size();
    return numChannels >= 1 && numChannels <= 2;
}

juce::RangedAudioParameter& ProcessorFrame::getParameterById (const juce::String& parameterId) const
{
    auto* parameter = valueTreeState.getParameter (parameterId);
    jassert (parameter != nullptr);
    return *parameter;
}

} // namespace velmora
