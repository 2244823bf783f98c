#include "ProcessorFrame.h"
#include "TrackFollower.h"

namespace velmora
{

ProcessorFrame::ProcessorFrame (const ProductIdentity& identityOfProduct,
                                const BusesProperties& buses,
                                juce::AudioProcessorValueTreeState::ParameterLayout layout,
                                const Options& optionsOfProduct)
    : juce::AudioProcessor (buses),
      currentSampleRate (optionsOfProduct.initialSampleRate),
      valueTreeState (*this, &undoManager, juce::Identifier (identityOfProduct.name), std::move (layout)),
      productIdentity (identityOfProduct),
      frameOptions (optionsOfProduct)
{
}

ProcessorFrame::~ProcessorFrame() = default;

//==============================================================================
void ProcessorFrame::releaseResources()
{
    if (frameOptions.resetsOnRelease)
        reset();
}

bool ProcessorFrame::resetIfBypassed (const std::atomic<float>& bypassValue)
{
    if (bypassValue.load() < 0.5f)
        return false;

    reset();
    return true;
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

    // A plain assignment: the parameters follow the new tree, and the undo
    // history of the session stays.
    valueTreeState.state = tree;
}

void ProcessorFrame::updateTrackProperties (const TrackProperties& properties)
{
    trackName = properties.name;
    trackColour = properties.colour;

    if (auto* follower = dynamic_cast<TrackFollower*> (getActiveEditor()))
        follower->followTrack (trackName, trackColour);
}

bool ProcessorFrame::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return followsBusRule (frameOptions.busRule, layouts);
}

//==============================================================================
juce::RangedAudioParameter& ProcessorFrame::getParameterById (const juce::String& parameterId) const
{
    auto* parameter = valueTreeState.getParameter (parameterId);
    jassert (parameter != nullptr);
    return *parameter;
}

std::atomic<float>* ProcessorFrame::rawParameterValue (const juce::String& parameterId) const
{
    auto* value = valueTreeState.getRawParameterValue (parameterId);
    jassert (value != nullptr);
    return value;
}

} // namespace velmora
