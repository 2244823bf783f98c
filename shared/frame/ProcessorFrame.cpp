#include "ProcessorFrame.h"
#include "StateReader.h"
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

    // A plain assignment: the parameters follow the new tree, and the undo
    // history of the session stays.
    valueTreeState.state = *tree;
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
