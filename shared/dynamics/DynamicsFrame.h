#pragma once

#include "../frame/MessageThreadCall.h"
#include "../frame/ProcessorFrame.h"
#include "GainHistory.h"

#include <array>

namespace velmora
{

/** The frame of the five dynamics products: the meter members that the
    editor's controls read, the automation flags that its buttons set, the
    gain history, and the high-resolution timer that carries the block gain to
    and from the "dynamics" parameter and reports it to the host's
    gain-reduction meter through "hostmeter".

    Nothing that notifies the host runs on the audio thread or on the timer's
    thread: the timer and reset() leave what is to be sent in lock-free slots,
    and the message thread sends it (the host adds and removes its listeners
    there, so the two never meet).

    The host hears from the instance only while it has it prepared: the
    timer starts at the end of prepareToPlay and stops in releaseResources,
    which sends what is left on the host's own thread; nothing is sent outside
    those two. A host creating, connecting or tearing down an instance is not
    called back meanwhile.

    Every parameter named here exists in every dynamics product. The product
    stops the timer as the first step of its destructor.
*/
class DynamicsFrame : public ProcessorFrame,
                      public juce::HighResolutionTimer
{
public:
    static constexpr int maxChannels = 8;

    static constexpr const char* inputGainId = "inputgain";
    static constexpr const char* outputGainId = "outputgain";
    static constexpr const char* thresholdId = "threshold";
    static constexpr const char* dynamicsId = "dynamics";
    static constexpr const char* hostMeterId = "hostmeter";
    static constexpr const char* modeId = "mode";
    static constexpr const char* bypassId = "bypass";

    /** The layout holds the shared parameters named above; the range of its
        "dynamics" parameter is the one the timer normalises the gain over.
    */
    DynamicsFrame (const ProductIdentity& identityOfProduct,
                   juce::AudioProcessorValueTreeState::ParameterLayout layout,
                   int gainHistoryLength,
                   const Options& optionsOfProduct);

    /** The options every dynamics product shares: releaseResources() resets. */
    static Options dynamicsOptions (BusRule busRule = BusRule::equalMonoOrStereoSets);

    /** The buses every dynamics product declares: a stereo "Input" and a
        stereo "Output", both enabled.
    */
    static BusesProperties stereoBuses();

    ~DynamicsFrame() override;

    /** Stops the timer and resets (as every dynamics product does); what the
        reset and the timer left for the host is sent on the calling thread,
        and the host hears nothing more until the next prepareToPlay.
    */
    void releaseResources() override;

    //==============================================================================
    /** Carries the gain to and from automation and feeds the host meter. */
    void hiResTimerCallback() override;

    /** Sends what the timer and reset() left for the host now, rather than
        when the message loop gets to it (message thread only; nothing while
        the host has not prepared the instance).
    */
    void flushHostNotifications();

    //==============================================================================
    std::array<RelaxedAtomic<bool>, maxChannels> inputClip {}, outputClip {}, postGainClip {};
    std::array<RelaxedAtomic<double>, maxChannels> inputLevel {}, outputLevel {};
    RelaxedAtomic<double> meterGain { 1.0 };

    RelaxedAtomic<bool> automationEnabled { false }, automationWrite { false };
    const juce::NormalisableRange<float> dynamicsRange;

    double lastInputGain = 1.0, lastOutputGain = 1.0;
    GainHistory gainHistory;
    RelaxedAtomic<bool> processing { false };

protected:
    /** The last step of prepareToPlay: starts the timer with the product's
        period, and the host hears from the instance from now on.
    */
    void startHostNotifications (int timerPeriodMs);

    /** Clears every clip flag and level. */
    void clearMeters() noexcept;

    enum class Send { always, onlyIfChanged };

    /** Leaves a normalised value for the host meter parameter, which the
        message thread sends (limited to 0..1; a value that is not finite is
        not sent). A later request replaces one not yet sent. Lock-free:
        callable from the audio thread.
    */
    void requestHostMeter (double normalisedValue, Send when = Send::always) noexcept;

    //==============================================================================
    std::atomic<float>* const inputGainValue;
    std::atomic<float>* const outputGainValue;
    std::atomic<float>* const thresholdValue;
    std::atomic<float>* const dynamicsValue;
    std::atomic<float>* const modeValue;
    std::atomic<float>* const bypassValue;

private:
    void requestAutomation (double current) noexcept;
    void sendHostNotifications();
    void sendPendingNotifications();
    void dropHostNotifications() noexcept;

    // NaN: nothing waits to be sent.
    std::atomic<float> pendingAutomation { std::numeric_limits<float>::quiet_NaN() };

    // The host meter value's bits with a "waiting" and an "only if changed" flag above them.
    static constexpr std::uint64_t hostMeterWaiting = std::uint64_t (1) << 32,
                                   hostMeterOnlyIfChanged = std::uint64_t (1) << 33;
    std::atomic<std::uint64_t> pendingHostMeter { 0 };

    // Between prepareToPlay and releaseResources.
    std::atomic<bool> prepared { false };

    // Last, so that it goes first: nothing is sent from a frame being destroyed.
    MessageThreadCall notifyHost { [this] { sendHostNotifications(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicsFrame)
};

} // namespace velmora
