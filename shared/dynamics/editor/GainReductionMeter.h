#pragma once

#include "MeterScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

class DynamicsFrame;

/** The gain the processor's gain stage applied in its last block, as a bar
    hanging from the 0 dB line and coloured by the reduction, with a white
    hold line, ticks at -3, -6, -9 and -12 dB, and a red mark per input channel
    that clipped after the gain stage.

    Polls meterGain every 33 ms and reads postGainClip while painting; the
    input channel count is taken once. It writes nothing in the processor.
*/
class GainReductionMeterComponent : public juce::Component,
                                    public juce::Timer
{
public:
    static constexpr int maxChannels = 8;

    GainReductionMeterComponent (const DynamicsFrame& processorToMeter, double minDb, double maxDb);
    ~GainReductionMeterComponent() override;

    //==============================================================================
    void timerCallback() override;
    void paint (juce::Graphics& g) override;

    //==============================================================================
    double getDisplayedGain() const noexcept    { return displayedGain; }
    double getHoldGain() const noexcept         { return holdGain; }
    bool hasValueChanged() const noexcept       { return valueChanged; }
    int getNumChannels() const noexcept         { return numChannels; }

    /** The scale over the meter's height, from minDb to maxDb. */
    MeterScale meterScale() const noexcept;

private:
    //==============================================================================
    const int numChannels;
    const DynamicsFrame& processor;
    const double maxGain;
    const double minGain;
    double displayedGain = 1.0;
    double previousGain = 1.0;
    double holdGain = 1.0;
    double previousHold = 1.0;
    bool valueChanged = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GainReductionMeterComponent)
};

/** The gain-reduction meter of a dynamics product's editor. */
template <class P>
using GainReductionMeter = GainReductionMeterComponent;

} // namespace velmora
