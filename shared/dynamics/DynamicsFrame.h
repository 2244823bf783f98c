#pragma once

#include "../frame/ProcessorFrame.h"
#include "GainHistory.h"

#include <array>

namespace velmora
{

/** The processor frame of the five dynamics products: the meter members that
    the editor's controls read, the automation flags that its buttons set, the
    gain history, and the high-resolution timer that carries the block gain to
    and from the "dynamics" parameter and reports it to the host's
    gain-reduction meter through "hostmeter".

    Every parameter named here exists in every dynamics product. The product
    starts the timer as the last step of its constructor and stops it as the
    first step of its destructor.
*/
class DynamicsFrame : public ProcessorFrame,
                      public juce::HighResolutionTimer
{
public:
    static constexpr int maxChannels = 8;

    /** The layout holds the shared parameters named below; the range of its
        "dynamics" parameter is the one the timer normalises the gain over.
    */
    DynamicsFrame (const BusesProperties& buses,
                   const juce::String& productName,
                   juce::AudioProcessorValueTreeState::ParameterLayout layout,
                   int gainHistoryLength);

    /** The buses every dynamics product declares: a stereo "Input" and a
        stereo "Output", both enabled.
    */
    static BusesProperties stereoBuses();

    ~DynamicsFrame() override;

    //==============================================================================
    /** Carries the gain to and from automation and feeds the host meter. */
    void hiResTimerCallback() override;

    //==============================================================================
    const juce::String inputGainId { "inputgain" },
                       outputGainId { "outputgain" },
                       thresholdId { "threshold" },
                       dynamicsId { "dynamics" },
                       hostMeterId { "hostmeter" },
                       modeId { "mode" },
                       bypassId { "bypass" };

    std::array<RelaxedAtomic<bool>, maxChannels> inputClip {}, outputClip {}, postGainClip {};
    std::array<RelaxedAtomic<double>, maxChannels> inputLevel {}, outputLevel {};
    RelaxedAtomic<double> meterGain { 1.0 };

    RelaxedAtomic<bool> automationEnabled { false }, automationWrite { false };
    const juce::NormalisableRange<float> dynamicsRange;

    RelaxedAtomic<double> lastInputGain { 1.0 }, lastOutputGain { 1.0 };
    GainHistory gainHistory;
    RelaxedAtomic<bool> processing { false };

protected:
    /** Clears every clip flag and level. */
    void clearMeters() noexcept;

    /** Sends a normalised value to the host meter parameter (limited to 0..1;
        a value that is not finite is not sent).
    */
    void notifyHostMeter (double normalisedValue);

    //==============================================================================
    std::atomic<float>* const inputGainValue;
    std::atomic<float>* const outputGainValue;
    std::atomic<float>* const thresholdValue;
    std::atomic<float>* const dynamicsValue;
    std::atomic<float>* const modeValue;
    std::atomic<float>* const bypassValue;

private:
    void writeAutomation (double current);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicsFrame)
};

} // namespace velmora
