#include "ProcessorFrame.h"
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
    static const juce::Identifier paramType ("PARAM"), idKey ("id"), valueKey ("value");

    if (data == nullptr || sizeInBytes <= 0)
        return;

    auto tree = juce::ValueTree::readFromData (data, (size_t) sizeInBytes);

    // Truncated or foreign bytes can still parse as a tree, but one without a
    // single parameter node: taking it would set every parameter to its default.
    if (! tree.isValid() || ! tree.getChildWithName (paramType).isValid())
        return;

    // A value that is not a finite number is ignored: the parameter keeps its
    // current value rather than taking NaN or infinity into the audio path.
    for (auto child : tree)
    {
        if (! child.hasType (paramType) || ! child.hasProperty (valueKey))
            continue;

        const auto value = static_cast<double> (child.getProperty (valueKey));

        if (! std::isfinite (value))
            if (auto* current = valueTreeState.getRawParameterValue (child.getProperty (idKey).toString()))
                child.setProperty (valueKey, current->load(), nullptr);
    }

    valueTreeState.replaceState (tree);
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
