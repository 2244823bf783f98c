/*
 * Carries the block gain between the gain history, the "dynamics" parameter and the host meter.
 * The timer callback compares current and previous gain and leaves normalised values in two atomic
 * slots, then triggers a call on the message thread that empties the slots and sets the
 * parameters. Sending is open between startHostNotifications() and releaseResources(); the latter
 * closes it and then sends the remainder itself.
 */
#include "DynamicsFrame.h"
#include <cstring>

namespace velmora
{

/** Limits a normalised value to 0..1; returns false when it is not finite. */
static bool toNormalised (double value, float& normalised) noexcept
{
    if (! std::isfinite (value))
        return false;

    normalised = (float) juce::jlimit (0.0, 1.0, value);
    return true;
}

static std::uint32_t bitsOf (float value) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

static float floatFromBits (std::uint32_t bits) noexcept
{
    float value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}

// The base comes first because the range and the value pointers are looked up among the parameters
// it creates.
DynamicsFrame::DynamicsFrame (const ProductIdentity& identityOfProduct,
                              juce::AudioProcessorValueTreeState::ParameterLayout layout,
                              int gainHistoryLength,
                              const Options& optionsOfProduct)
    : ProcessorFrame (identityOfProduct, stereoBuses(), std::move (layout), optionsOfProduct),
      dynamicsRange (getParameterById (dynamicsId).getNormalisableRange()),
      gainHistory (gainHistoryLength),
      inputGainValue (rawParameterValue (inputGainId)),
      outputGainValue (rawParameterValue (outputGainId)),
      thresholdValue (rawParameterValue (thresholdId)),
      dynamicsValue (rawParameterValue (dynamicsId)),
      modeValue (rawParameterValue (modeId)),
      bypassValue (rawParameterValue (bypassId))
{
}

ProcessorFrame::Options DynamicsFrame::dynamicsOptions (BusRule busRule)
{
    Options options;
    options.busRule = busRule;
    options.resetsOnRelease = true;
    return options;
}

juce::AudioProcessor::BusesProperties DynamicsFrame::stereoBuses()
{
    return BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                            .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

DynamicsFrame::~DynamicsFrame()
{
    // The product stops the timer first; this only guards against a product
    // that forgot, before the members the callback reads are released.
    prepared = false;
    stopTimer();
}

void DynamicsFrame::startHostNotifications (int timerPeriodMs)
{
    // Set before the timer starts: a message handled while this is false discards what the first
    // tick left.
    prepared = true;
    startTimer (timerPeriodMs);
}

void DynamicsFrame::releaseResources()
{
    // Nothing more from the timer or the message thread...
    prepared = false;
    stopTimer();

    // ...but the reset that releasing makes, and what the timer left, the
    // host hears on its own thread, before this call returns.
    ProcessorFrame::releaseResources();
    // Not sendHostNotifications(), which would drop the values now that prepared is false.
    sendPendingNotifications();
}

//==============================================================================
void DynamicsFrame::hiResTimerCallback()
{
    juce::ScopedNoDenormals noDenormals;

    if (automationEnabled && ! processing)
    {
        // In write mode a changed gain goes out to the parameter; otherwise the parameter's value
        // is taken in as the current gain.
        if (automationWrite)
        {
            const auto current = gainHistory.current();
            const auto previous = gainHistory.previous();

            // Also true when either is NaN: a changed gain is always sent.
            if (! (current == previous))
                requestAutomation (current);
        }
        else
        {
            const auto laneValue = (double) dynamicsValue->load();

            if (gainHistory.current() != laneValue)
                gainHistory.setCurrent (laneValue);
        }
    }

    // Read again, since the parameter's value may just have replaced the current gain.
    const auto current = gainHistory.current();

    if (current != gainHistory.previous())
        requestHostMeter (1.0 - current);

    // Posting a message takes a lock: fine here, never on the audio thread,
    // so reset()'s request waits for this tick.
    if (! std::isnan (pendingAutomation.load()) || pendingHostMeter.load() != 0)
        notifyHost.trigger();
}

void DynamicsFrame::requestAutomation (double current) noexcept
{
    const auto span = dynamicsRange.end - dynamicsRange.start;
    // A plain linear proportion: over a range of 0 to 2, a gain of 0.5 gives 0.25. A span of zero
    // gives infinity or NaN, which toNormalised() rejects, leaving the slot as it was.
    const auto proportion = (current - (double) dynamicsRange.start) / (double) span;

    float normalised = 0.0f;

    if (toNormalised ((double) (float) proportion, normalised))
        pendingAutomation.store (normalised);
}

void DynamicsFrame::requestHostMeter (double normalisedValue, Send when) noexcept
{
    float normalised = 0.0f;

    if (! toNormalised ((double) (float) normalisedValue, normalised))
        return;

    // Flags and value share one word, so the message thread cannot pair one request's flag with
    // another's value. For example, 0.5 with onlyIfChanged is stored as 0x33f000000. The waiting
    // flag is needed because the bits of 0.0 are all zero, like an empty slot.
    pendingHostMeter.store (hostMeterWaiting
                            | (when == Send::onlyIfChanged ? hostMeterOnlyIfChanged : 0)
                            | bitsOf (normalised));
}

void DynamicsFrame::flushHostNotifications()
{
    sendHostNotifications();
}

void DynamicsFrame::dropHostNotifications() noexcept
{
    pendingAutomation = std::numeric_limits<float>::quiet_NaN();
    pendingHostMeter = 0;
}

void DynamicsFrame::sendHostNotifications()
{
    // A message triggered before the release may be handled after it; its values are then
    // discarded rather than kept for the next prepare.
    if (prepared)
        sendPendingNotifications();
    else
        dropHostNotifications();
}

void DynamicsFrame::sendPendingNotifications()
{
    // Taking and emptying in one step means a value the timer stores meanwhile is either sent now
    // or left for the next call, not overwritten.
    const auto automation = pendingAutomation.exchange (std::numeric_limits<float>::quiet_NaN());

    if (! std::isnan (automation))
    {
        auto& parameter = getParameterById (dynamicsId);
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (automation);
        parameter.endChangeGesture();
    }

    const auto hostMeter = pendingHostMeter.exchange (0);

    if ((hostMeter & hostMeterWaiting) != 0)
    {
        auto& parameter = getParameterById (hostMeterId);
        const auto value = floatFromBits ((std::uint32_t) (hostMeter & 0xffffffffu));
        // Passing the value through the parameter's own range applies its snapping, so a
        // difference smaller than the range can represent does not count as a change.
        const auto unchanged = parameter.getValue() == parameter.convertTo0to1 (parameter.convertFrom0to1 (value));

        if (! ((hostMeter & hostMeterOnlyIfChanged) != 0 && unchanged))
            parameter.setValueNotifyingHost (value);
    }
}

void DynamicsFrame::clearMeters() noexcept
{
    // Covers all maxChannels entries, whatever the channel count in use; meterGain keeps its
    // value.
    for (int ch = 0; ch < maxChannels; ++ch)
    {
        inputClip[(size_t) ch] = false;
        outputClip[(size_t) ch] = false;
        postGainClip[(size_t) ch] = false;
        inputLevel[(size_t) ch] = 0.0;
        outputLevel[(size_t) ch] = 0.0;
    }
}

} // namespace velmora
