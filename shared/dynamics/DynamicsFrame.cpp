#include "DynamicsFrame.h"

namespace velmora
{

static std::atomic<float>* rawValue (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    auto* value = state.getRawParameterValue (parameterId);
    jassert (value != nullptr);
    return value;
}

/** Limits a normalised value to 0..1; returns false when it is not finite. */
static bool toNormalised (double value, float& normalised) noexcept
{
    if (! std::isfinite (value))
        return false;

    normalised = (float) juce::jlimit (0.0, 1.0, value);
    return true;
}

DynamicsFrame::DynamicsFrame (const BusesProperties& buses,
                              const juce::String& name,
                              juce::AudioProcessorValueTreeState::ParameterLayout layout,
                              int gainHistoryLength)
    : ProcessorFrame (buses, name, std::move (layout)),
      dynamicsRange (getParameterById (dynamicsId).getNormalisableRange()),
      gainHistory (gainHistoryLength),
      inputGainValue (rawValue (valueTreeState, inputGainId)),
      outputGainValue (rawValue (valueTreeState, outputGainId)),
      thresholdValue (rawValue (valueTreeState, thresholdId)),
      dynamicsValue (rawValue (valueTreeState, dynamicsId)),
      modeValue (rawValue (valueTreeState, modeId)),
      bypassValue (rawValue (valueTreeState, bypassId))
{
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
    stopTimer();
}

//==============================================================================
void DynamicsFrame::hiResTimerCallback()
{
    juce::ScopedNoDenormals noDenormals;

    if (automationEnabled && ! processing)
    {
        if (automationWrite)
        {
            const auto current = gainHistory.current();
            const auto previous = gainHistory.previous();

            // Also true when either is NaN: a changed gain is always sent.
            if (! (current == previous))
                writeAutomation (current);
        }
        else
        {
            const auto laneValue = (double) dynamicsValue->load();

            if (gainHistory.current() != laneValue)
                gainHistory.setCurrent (laneValue);
        }
    }

    const auto current = gainHistory.current();

    if (current != gainHistory.previous())
        notifyHostMeter (1.0 - current);
}

void DynamicsFrame::writeAutomation (double current)
{
    const auto span = dynamicsRange.end - dynamicsRange.start;
    const auto proportion = (current - (double) dynamicsRange.start) / (double) span;

    float normalised = 0.0f;

    if (! toNormalised ((double) (float) proportion, normalised))
        return;

    auto& parameter = getParameterById (dynamicsId);
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalised);
    parameter.endChangeGesture();
}

void DynamicsFrame::notifyHostMeter (double normalisedValue)
{
    float normalised = 0.0f;

    if (toNormalised ((double) (float) normalisedValue, normalised))
        getParameterById (hostMeterId).setValueNotifyingHost (normalised);
}

void DynamicsFrame::clearMeters() noexcept
{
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
