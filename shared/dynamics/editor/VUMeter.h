#pragma once

#include "MeterScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace velmora
{

class DynamicsFrame;

/** The input or output level meter of the dynamics editors: a bar per channel
    on a scale from -30 dB to +6 dB with a falling peak line, a red clip mark,
    a white 0 dB line, and above the bars a label holding the highest level
    since it was last reset (by a click, or when a channel's peak line falls
    through the floor).

    Polls the processor every 33 ms: inputLevel and inputClip for meter index
    0, outputLevel and outputClip otherwise. It writes nothing in it.
*/
class VUMeterComponent : public juce::Component,
                         public juce::Timer
{
public:
    static constexpr int maxChannels = 8;

    VUMeterComponent (int channelCount, int indexOfMeter, const DynamicsFrame& processorToMeter);
    ~VUMeterComponent() override;

    void resetMaxHold();

    //==============================================================================
    void timerCallback() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    double getLevelDb (int channel) const     { return levelDb[(size_t) channel]; }
    double getPeakDb (int channel) const      { return peakDb[(size_t) channel]; }
    double getMaxHold() const noexcept        { return maxHold; }
    int getNumChannels() const noexcept       { return numChannels; }

    /** The scale of the bars over the area below the label row. */
    MeterScale meterScale() const noexcept;

private:
    double polledLevel (size_t channel) const;
    bool polledClip (size_t channel) const;
    void showMaxHold();

    //==============================================================================
    const int numChannels;
    const DynamicsFrame& processor;
    const int meterIndex;
    const double topDb = 6.0;
    const double floorDb = -30.0;

    // +1.0 dB: a new meter starts full and falls from there.
    std::array<double, maxChannels> levelDb { 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0 };
    std::array<double, maxChannels> peakDb { 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0 };

    juce::Label maxHoldLabel { {}, {} };
    double maxHold = 0.0;
    const int labelHeight = 20;
    juce::Rectangle<int> meterArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VUMeterComponent)
};

/** The level meter of a dynamics product's editor. */
template <class P>
using VUMeter = VUMeterComponent;

} // namespace velmora
