#pragma once

#include "MeterScale.h"
#include "TransientBoostRules.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

class DynamicsFrame;

/** The gain the processor's gain stage applied in its last block, as a bar
    rising from the 0 dB line on a scale from -0.5 dB to +6.5 dB and coloured
    by the boost, with a white hold line, ticks at +1.5, +3, +4.5 and +6 dB,
    and a red mark per input channel that clipped after the gain stage.

    Polls meterGain every 33 ms and reads postGainClip while painting; the
    input channel count is taken once. It asks for a repaint only while the
    bar or the hold line falls (and on its first tick): a rise is drawn with
    the next repaint, and a gain that stays draws no bar.

    The colour thresholds are what the products differ in: the booster's by
    default, the peak expander's with transientBoostRules::expansionThresholds().
*/
class TransientBoostMeter : public juce::Component,
                            public juce::Timer
{
public:
    explicit TransientBoostMeter (const DynamicsFrame& processorToMeter,
                                  const transientBoostRules::BarThresholds& colourThresholds
                                      = transientBoostRules::boostThresholds());
    ~TransientBoostMeter() override;

    //==============================================================================
    void timerCallback() override;
    void paint (juce::Graphics& g) override;

    //==============================================================================
    double getDisplayedGain() const noexcept    { return displayedGain; }
    double getHoldGain() const noexcept         { return holdGain; }
    bool hasValueChanged() const noexcept       { return valueChanged; }
    int getNumChannels() const noexcept         { return numChannels; }

    const transientBoostRules::BarThresholds& getThresholds() const noexcept    { return thresholds; }

    /** The scale over the meter's height. */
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
    bool needsRepaint = true;
    bool valueChanged = true;

    const transientBoostRules::BarThresholds thresholds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransientBoostMeter)
};

} // namespace velmora
