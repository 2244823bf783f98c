#pragma once

#include "DynamicsFrame.h"
#include "../dsp/BlockGainRamp.h"
#include "../dsp/ChannelLevel.h"
#include "../frame/ProductProcessor.h"

namespace velmora
{

/** What reset() does to the gain history. */
enum class HistoryOnReset
{
    resetAll,           // every entry back to 1.0
    keepCurrent,        // every entry but the current gain back to 1.0
    keepAll             // left as it is
};

/** The block sequence that every dynamics product runs, written once over the
    sample type; the product's policy fills in what is its own.

    The product derives from DynamicsProcessor<Product> and provides:

    @code
    double computeGain (double detectorLevel);            // law and smoothing; history already shifted
    static constexpr int timerPeriodMs;                   // of the automation timer, from prepareToPlay on
    @endcode

    and hides those of the family's defaults below in which it differs:

    @code
    static constexpr double clipGuardFactor;              // k of the clip guard
    static constexpr bool clearsOutputsWithoutInput;      // step 2 on or off
    static constexpr HistoryOnReset historyOnReset;
    static constexpr float hostMeterOnReset;              // value reset() sends to "hostmeter"
    static constexpr bool resetsOnPrepare;                // else prepareToPlay only clears the meters

    void prepareDetector (double sampleRate, int maximumBlockSize);
    void resetDetector();
    template <typename Sample> double detectLevel (juce::AudioBuffer<Sample>&, bool peakMode);
    void publishGain (double gain);                       // also reset()'s 1.0

    // A detector that looks at each block as it comes in, before the input
    // gain (a side chain): the part of the block it sees, and its run over
    // each channel of that part, which sees each sample in the input pass.
    template <typename Sample> DetectedPart startDetection (int numChannels, int numSamples);
    template <typename Sample, bool peakMode> Run startChannelDetection (int channel);   // Run::see (Sample)
    template <typename Sample, bool peakMode> void finishChannelDetection (int channel, Run);             // by value
    @endcode

    Each pass over the samples does all it can with them at once: the input
    pass applies the input gain, measures the input meters and lets the
    detector see the samples; the gain stage finds the peaks the clip guard
    reads; the output pass applies the output gain and measures the output
    meters. Every level is summed in the order of the samples, as JUCE's
    buffer measures it, so each result is the one a pass per measure gives.
*/
template <class Product>
class DynamicsProcessor : public ProductProcessor<Product, DynamicsFrame>
{
    using Base = ProductProcessor<Product, DynamicsFrame>;

public:
    using Base::maxChannels;
    using Base::currentSampleRate;
    using Base::gainHistory;
    using Base::meterGain;
    using Base::inputLevel;
    using Base::outputLevel;
    using Base::inputClip;
    using Base::outputClip;
    using Base::postGainClip;
    using Base::processing;
    using Base::automationEnabled;
    using Base::automationWrite;
    using Base::lastInputGain;
    using Base::lastOutputGain;
    using Base::getTotalNumInputChannels;
    using Base::getTotalNumOutputChannels;

    DynamicsProcessor (const ProductIdentity& identityOfProduct,
                       juce::AudioProcessorValueTreeState::ParameterLayout layout,
                       int gainHistoryLength,
                       const ProcessorFrame::Options& optionsOfProduct = DynamicsFrame::dynamicsOptions())
        : Base (identityOfProduct, std::move (layout), gainHistoryLength, optionsOfProduct)
    {
    }

    //==============================================================================
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override
    {
        currentSampleRate = sampleRate;
        product().prepareDetector (sampleRate, maximumExpectedSamplesPerBlock);

        lastInputGain = (double) inputGainValue->load();
        lastOutputGain = (double) outputGainValue->load();

        if constexpr (Product::resetsOnPrepare)
            reset();
        else
            clearMeters();

        this->startHostNotifications (Product::timerPeriodMs);
    }

    void reset() override
    {
        product().publishGain (1.0);

        if constexpr (Product::historyOnReset == HistoryOnReset::resetAll)
            gainHistory.fill (1.0);
        else if constexpr (Product::historyOnReset == HistoryOnReset::keepCurrent)
            gainHistory.fillBeforeCurrent (1.0);

        product().resetDetector();
        requestHostMeter (Product::hostMeterOnReset, Send::onlyIfChanged);
        clearMeters();
    }

protected:
    using typename Base::Send;
    using Base::clearMeters;
    using Base::requestHostMeter;
    using Base::inputGainValue;
    using Base::outputGainValue;
    using Base::modeValue;
    using Base::bypassValue;

    //==============================================================================
    // Defaults of the policy: the family's clip guard, step 2, a full reset
    // that zeroes the host meter (also from prepareToPlay), no side chain, the
    // loudest input channel as the detector, the gain published as it is.
    static constexpr double clipGuardFactor = 1.0 / 3.0;
    static constexpr bool clearsOutputsWithoutInput = true;
    static constexpr HistoryOnReset historyOnReset = HistoryOnReset::resetAll;
    static constexpr float hostMeterOnReset = 0.0f;
    static constexpr bool resetsOnPrepare = true;

    void prepareDetector (double, int) {}
    void resetDetector() {}

    /** The channels and samples of a block that a detector sees as it comes in. */
    struct DetectedPart
    {
        int numChannels = 0, numSamples = 0;
    };

    template <typename Sample>
    struct NoDetection
    {
        void see (Sample) noexcept {}
    };

    template <typename Sample>
    DetectedPart startDetection (int, int)                                  { return {}; }

    template <typename Sample, bool peakMode>
    NoDetection<Sample> startChannelDetection (int)                         { return {}; }

    template <typename Sample, bool peakMode>
    void finishChannelDetection (int, NoDetection<Sample>) {}

    template <typename Sample>
    double detectLevel (juce::AudioBuffer<Sample>&, bool)    { return loudestInputLevel(); }

    void publishGain (double gain)                           { meterGain = gain; }

    //==============================================================================
    /** The largest of this block's input levels (0 with no input channel). */
    double loudestInputLevel() const noexcept
    {
        auto level = 0.0;

        for (int ch = 0; ch < juce::jmin (getTotalNumInputChannels(), maxChannels); ++ch)
            level = juce::jmax (level, inputLevel[(size_t) ch].get());

        return level;
    }

    /** The gain stage never turns a block's polarity over. */
    static double boundBelow (double gain) noexcept    { return gain > 0.0 ? gain : 0.0; }

private:
    friend class ProductProcessor<Product, DynamicsFrame>;

    Product& product() noexcept    { return static_cast<Product&> (*this); }

    /** Restores the processing flag and leaves the block however it ends. */
    struct ProcessingScope
    {
        explicit ProcessingScope (RelaxedAtomic<bool>& flagToSet) noexcept
            : flag (flagToSet), previousValue (flagToSet.get())
        {
            flag = true;
        }

        ~ProcessingScope()    { flag = previousValue; }

        RelaxedAtomic<bool>& flag;
        const bool previousValue;
    };

    template <typename Sample>
    static void ramp (juce::AudioBuffer<Sample>& buffer, double from, double to)
    {
        buffer.applyGainRamp (0, buffer.getNumSamples(), (Sample) from, (Sample) to);
    }

    template <typename Sample>
    void processSamples (juce::AudioBuffer<Sample>& buffer)
    {
        const ProcessingScope scope (processing);

        const auto numSamples = buffer.getNumSamples();
        const auto numIns = juce::jmin (getTotalNumInputChannels(), buffer.getNumChannels());
        const auto numOuts = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());

        if constexpr (Product::clearsOutputsWithoutInput)
            for (auto ch = numIns; ch < numOuts; ++ch)
                buffer.clear (ch, 0, numSamples);

        if (this->resetIfBypassed (*bypassValue))
            return;

        // Input gain, input meters and the detector.
        const auto peakMode = modeValue->load() >= 0.5f;
        auto detectorLevel = peakMode ? inputPass<Sample, true> (buffer, numIns)
                                      : inputPass<Sample, false> (buffer, numIns);

        // A level that is not finite leaves the gain where no signal would.
        if (! std::isfinite (detectorLevel))
            detectorLevel = 0.0;

        // History and gain law; in Read mode the timer supplies the gain.
        gainHistory.shift();

        if (! automationEnabled || automationWrite)
            gainHistory.setCurrent (boundBelow (product().computeGain (detectorLevel)));

        // Gain stage, and the clip guard on its peaks.
        const auto largestPeak = gainStage (buffer, numIns);

        if (largestPeak > 0.95)
        {
            gainHistory.setPrevious (gainHistory.current());
            gainHistory.setCurrent (boundBelow (1.0 - (largestPeak - 0.95) * Product::clipGuardFactor));
            ramp (buffer, gainHistory.previous(), gainHistory.current());
        }

        product().publishGain (gainHistory.current());

        // Output gain and meters.
        if (peakMode)
            outputPass<Sample, true> (buffer, numOuts);
        else
            outputPass<Sample, false> (buffer, numOuts);
    }

    /** What a pass measures of a channel: the peak, and for an RMS level the
        sum of squares, which the loop that reads the samples gathers.

        A peak is the same in any order. Float peaks are found after the pass
        by JUCE's vector operations, four samples at a time, in fewer
        instructions than a comparison in the loop; double peaks (two at a
        time there) are compared in the loop when the pass has one.
    */
    template <typename Sample>
    struct Measured
    {
        static constexpr bool peaksInLoop = std::is_same_v<Sample, double>;

        Sample peak {};
        SquareSum<Sample> squares;

        template <bool withSquares>
        void add (Sample sample) noexcept
        {
            if constexpr (peaksInLoop)
                peak = std::max (std::abs (sample), peak);

            if constexpr (withSquares)
                squares.add (sample);
        }

        double level (bool peakMode, int numSamples) const noexcept
        {
            return peakMode ? (double) peak : squares.rms (numSamples);
        }
    };

    /** Applies a channel's gain and measures the samples it leaves: in the
        loop that applies a ramp or sums squares, or with JUCE's vector
        operations where there is no such loop.
    */
    template <typename Sample, bool withSquares>
    static Measured<Sample> applyAndMeasure (Sample* samples, int numSamples, ChannelGainRamp<Sample>& gain) noexcept
    {
        Measured<Sample> measured;

        if (withSquares || gain.ramps())
            gain.apply (samples, numSamples, [&measured] (Sample, Sample out) { measured.template add<withSquares> (out); });
        else
            gain.apply (samples, numSamples);

        if (! Measured<Sample>::peaksInLoop || ! (withSquares || gain.ramps()))
            measured.peak = magnitudeOf (samples, numSamples);

        return measured;
    }

    /** This block's ramp of a gain parameter: from the gain the last block
        ended on to the parameter's value, which the next block starts from.
    */
    template <typename Sample>
    static std::pair<Sample, Sample> nextGainRamp (double& lastGain, const std::atomic<float>& value) noexcept
    {
        const auto target = (double) value.load();
        const std::pair<Sample, Sample> ends { (Sample) lastGain, (Sample) target };
        lastGain = target;
        return ends;
    }

    /** Ramps the input gain over every channel and measures each input
        channel as the gain leaves it, while the product's detector sees the
        samples before the gain; returns the detector's level. A block marked
        clear keeps its mark: it takes no gain, its meters read 0 and the
        detector hears silence.
    */
    template <typename Sample, bool peakMode>
    double inputPass (juce::AudioBuffer<Sample>& buffer, int numIns)
    {
        const auto numSamples = buffer.getNumSamples();
        const auto [from, to] = nextGainRamp<Sample> (lastInputGain, *inputGainValue);
        const auto detected = product().template startDetection<Sample> (buffer.getNumChannels(), numSamples);
        const auto cleared = buffer.hasBeenCleared();

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        {
            Measured<Sample> measured;

            if (ch < detected.numChannels)
            {
                auto run = product().template startChannelDetection<Sample, peakMode> (ch);

                if (cleared)
                {
                    for (int i = 0; i < detected.numSamples; ++i)
                        run.see (Sample (0));
                }
                else
                {
                    auto* samples = buffer.getWritePointer (ch);
                    ChannelGainRamp<Sample> gain (from, to, numSamples);

                    gain.apply (samples, detected.numSamples, [&] (Sample in, Sample out)
                    {
                        run.see (in);
                        measured.template add<! peakMode> (out);
                    });

                    // Beyond what the detector takes (a block longer than the host announced).
                    gain.apply (samples + detected.numSamples, numSamples - detected.numSamples,
                                [&measured] (Sample, Sample out) { measured.template add<! peakMode> (out); });

                    if constexpr (! Measured<Sample>::peaksInLoop)
                        measured.peak = magnitudeOf (samples, numSamples);
                }

                product().template finishChannelDetection<Sample, peakMode> (ch, run);
            }
            else if (! cleared)
            {
                ChannelGainRamp<Sample> gain (from, to, numSamples);
                measured = applyAndMeasure<Sample, ! peakMode> (buffer.getWritePointer (ch), numSamples, gain);
            }

            if (ch < numIns && ch < maxChannels)
            {
                inputClip[(size_t) ch] = (double) measured.peak > 0.95;
                inputLevel[(size_t) ch] = measured.level (peakMode, numSamples);
            }
        }

        return product().detectLevel (buffer, peakMode);
    }

    /** Ramps every channel from the previous gain to the current one; returns
        the largest peak of the input channels after it, flagging each one
        above 0.95.
    */
    template <typename Sample>
    double gainStage (juce::AudioBuffer<Sample>& buffer, int numIns)
    {
        const auto numSamples = buffer.getNumSamples();
        const auto from = (Sample) gainHistory.previous(), to = (Sample) gainHistory.current();
        const auto cleared = buffer.hasBeenCleared();
        auto largestPeak = 0.0;

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        {
            Measured<Sample> measured;

            if (! cleared)
            {
                ChannelGainRamp<Sample> gain (from, to, numSamples);
                measured = applyAndMeasure<Sample, false> (buffer.getWritePointer (ch), numSamples, gain);
            }

            if (ch < numIns)
            {
                if (ch < maxChannels)
                    postGainClip[(size_t) ch] = (double) measured.peak > 0.95;

                largestPeak = juce::jmax (largestPeak, (double) measured.peak);
            }
        }

        return largestPeak;
    }

    /** Ramps the output gain over every channel and measures the output
        meters as the gain leaves them.
    */
    template <typename Sample, bool peakMode>
    void outputPass (juce::AudioBuffer<Sample>& buffer, int numOuts)
    {
        const auto numSamples = buffer.getNumSamples();
        const auto [from, to] = nextGainRamp<Sample> (lastOutputGain, *outputGainValue);
        const auto cleared = buffer.hasBeenCleared();

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        {
            Measured<Sample> measured;

            if (! cleared)
            {
                ChannelGainRamp<Sample> gain (from, to, numSamples);
                measured = applyAndMeasure<Sample, ! peakMode> (buffer.getWritePointer (ch), numSamples, gain);
            }

            if (ch < numOuts && ch < maxChannels)
            {
                outputClip[(size_t) ch] = (double) measured.peak > 0.95;
                outputLevel[(size_t) ch] = measured.level (peakMode, numSamples);
            }
        }
    }
};

} // namespace velmora
