#include "ProcessorFrame.h"
#include "ParameterNodes.h"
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
    juce::ValueTree tree;
    bool handed = false;

    {
        // Held while the live tree is copied, so that no swap begins meanwhile;
        // copying it calls nothing outside the frame.
        const juce::ScopedLock sl (handOverLock);
        handed = handedTree.isValid();

        // copyState() flushes the latest parameter values into the tree first.
        tree = handed ? handedTree.createCopy() : valueTreeState.copyState();
    }

    // A restored tree that waits for the message thread is the state; the
    // parameters have its values already, and whatever changed since.
    if (handed)
        takeCurrentParameterValues (tree, valueTreeState);

    juce::MemoryOutputStream stream (destData, false);
    tree.writeToStream (stream);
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

    {
        // The parameters take the tree's values here, on the host's thread,
        // and the host hears of them on it: it may call into the plug-in again
        // from there. The lock waits at most for a swap under way.
        const juce::ScopedLock sl (restoreLock);
        applyParameterValues (*tree, valueTreeState);

        // The tree itself, which the tree's listeners, the editor and the
        // flush of parameter values follow on the message thread, goes in
        // there. The assignment keeps the undo history of the session.
        const juce::ScopedLock handOver (handOverLock);
        handedTree = *tree;
    }

    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    if (messageManager == nullptr || messageManager->isThisTheMessageThread())
        swapInHandedTree();
    else
        swapCall.trigger();
}

void ProcessorFrame::swapInHandedTree()
{
    // A restore setting its values now asks for the swap again once done.
    const juce::ScopedTryLock restoreNotUnderWay (restoreLock);

    if (! restoreNotUnderWay.isLocked())
        return;

    juce::ValueTree handed;

    {
        const juce::ScopedLock sl (handOverLock);
        handed = handedTree;
    }

    if (! handed.isValid())
        return;

    // The handed tree stays as it is, for getStateInformation meanwhile.
    auto tree = handed.createCopy();

    // Values changed since the restore (automation, a control) stay as they
    // are: the assignment moves no parameter.
    takeCurrentParameterValues (tree, valueTreeState);
    valueTreeState.state = tree;

    const juce::ScopedLock sl (handOverLock);

    if (handedTree == handed)
        handedTree = {};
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
