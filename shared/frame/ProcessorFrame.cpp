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
    if (wrapperType == wrapperType_VST)
        takeTheLayoutVst2HostsAreTold();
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
    juce::MemoryOutputStream stream (destData, false);
    savedState.copy().writeToStream (stream);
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

    // The values change at once, as one, for any save on any thread; the
    // host and the value-tree state hear of them afterwards, on this thread,
    // with no lock held, so the host may call back in from there. Each hears
    // the value the parameter holds by then: a change a host made meanwhile
    // is not undone.
    for (auto* parameter : savedState.restore (std::move (*tree)))
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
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

void ProcessorFrame::takeTheLayoutVst2HostsAreTold()
{
    // JUCE's VST2 client tells the host the largest channel count each main
    // bus takes, and a host that sends no speaker arrangement (Ardour) feeds
    // that many channels. A processor left in a narrower layout would drop the
    // surplus inputs: a stereo track would lose its right side. A host that
    // does send an arrangement still sets the layout it wants.
    auto layout = getBusesLayout();

    for (const auto isInput : { true, false })
        if (auto* bus = getBus (isInput, 0))
            layout.getChannelSet (isInput, 0) = bus->supportedLayoutWithChannels (bus->getMaxSupportedChannels (64));

    const auto taken = setBusesLayout (layout);
    jassertquiet (taken);
}

double ProcessorFrame::designRate() const noexcept
{
    const auto rate = getSampleRate();
    return rate > 0.0 ? rate : (double) currentSampleRate;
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
