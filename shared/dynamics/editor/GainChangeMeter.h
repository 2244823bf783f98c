#pragma once

#include "MeterScale.h"

#include "frame/RelaxedAtomic.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

class DynamicsFrame;

/** The gain a compressor applied in its last block, on a scale from -13 dB
    to +6 dB: a boost bar above the 0 dB line and a cut bar below it, each
    with a slow marker, a peak indicator coloured by the automation mode, a
    red mark per input channel that clipped after the gain stage, and two
    labels holding the highest and the lowest gain until they are clicked.

    Polls meterGain and the peak gain every 33 ms and repaints only when a bar
    or marker is still moving or the peak changed. The input channel count is
    taken once. It writes nothing in the processor.
*/
class GainChangeMeter : public juce::Component,
                        public juce::Timer
{
public:
    static constexpr int maxChannels = 8;

    /** peakGainSource: the processor's second copy of the gain, for the
        peak indicator and the labels.
    */
    GainChangeMeter (const DynamicsFrame& processorToMeter, const RelaxedAtomic<double>& peakGainSource);
    ~GainChangeMeter() override;

    //==============================================================================
    void timerCallback() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    double getBoostGain() const noexcept      { return boostGain; }
    double getCutGain() const noexcept        { return cutGain; }
    double getBoostMarker() const noexcept    { return boostMarker; }
    double getCutMarker() const noexcept      { return cutMarker; }
    double getPeakGain() const noexcept       { return peakGain; }
    double getHighestGain() const noexcept    { return highestGain; }
    double getLowestGain() const noexcept     { return lowestGain; }
    int getNumChannels() const noexcept       { return numChannels; }

    /** Which elements the next paint draws: the boost bar, its marker, the cut
        bar, its marker.
    */
    struct DrawnElements
    {
        bool boost, boostMarker, cut, cutMarker;
    };

    DrawnElements drawnElements() const noexcept    { return { boostChanged, boostMarkerChanged, cutChanged, cutMarkerChanged }; }

    /** The scale over the meter's height. */
    MeterScale meterScale() const noexcept;

    juce::Label peakGainLabel { {}, {} };    // highest gain
    juce::Label peakFadeLabel { {}, {} };    // lowest gain

private:
    void followExtreme (juce::Label& label, double& extreme, bool isNewExtreme);

    //==============================================================================
    const int numChannels;
    const DynamicsFrame& processor;
    const RelaxedAtomic<double>& peakSource;
    const double maxGain;
    const double minGain;
    bool needsRepaint = false;
    double cutGain = 1.0, previousCutGain = 1.0;
    double boostGain = 1.0, previousBoostGain = 1.0;
    double boostMarker = 1.0, previousBoostMarker = 1.0;
    double cutMarker = 1.0, previousCutMarker = 1.0;
    double peakGain = 1.0, previousPeakGain = 1.0;
    double highestGain = 1.0;
    double lowestGain = 1.0;
    bool boostChanged = true, boostMarkerChanged = true, cutChanged = true, cutMarkerChanged = true;
    const int labelHeight = 20;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GainChangeMeter)
};

} // namespace velmora
