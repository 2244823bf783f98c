#include "ProcessorFrame.h"
#include "StateReader.h"
#include "TrackFollower.h"

#include <atomic>
#include <memory>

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
    assignOnMessageThread (*tree);
}

void ProcessorFrame::assignOnMessageThread (const juce::ValueTree& tree)
{
    // Hosts restore from threads of their own, while the tree's listeners and
    // the parameters' flush into it run on the message thread (on Linux, one
    // the plug-in runs itself): the tree is swapped there. A message thread
    // that does not answer in time (a host that runs none) is not waited for:
    // the tree is then swapped here, so a restore never hangs.
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    if (messageManager == nullptr || messageManager->isThisTheMessageThread())
    {
        valueTreeState.state = tree;
        return;
    }

    enum Stage { waiting, taken, abandoned };

    struct Handover
    {
        std::atomic<int> stage { waiting };
        juce::WaitableEvent done;
    };

    auto handover = std::make_shared<Handover>();

    const auto posted = juce::MessageManager::callAsync ([this, handover, tree]
    {
        auto expected = (int) waiting;

        // Abandoned means the caller has gone on, perhaps with this frame.
        if (! handover->stage.compare_exchange_strong (expected, taken))
            return;

        valueTreeState.state = tree;
        handover->done.signal();
    });

    if (posted && handover->done.wait (messageThreadWaitMs))
        return;

    auto expected = (int) waiting;

    if (handover->stage.compare_exchange_strong (expected, abandoned))
        valueTreeState.state = tree;
    else
        handover->done.wait();      // the message thread is swapping it now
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
