#pragma once

#include "DynamicsFrame.h"
#include "../dsp/BlockGainRamp.h"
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
    template <typename Sample> void captureSideChain (const juce::AudioBuffer<Sample>&);
    template <typename Sample> double detectLevel (juce::AudioBuffer<Sample>&, bool peakMode);
    void publishGain (double gain);                       // also reset()'s 1.0
    @endcode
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

    template <typename Sample>
    void captureSideChain (const juce::AudioBuffer<Sample>&) {}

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

    /** A channel's peak or RMS level; 0 for an empty block or a cleared buffer. */
    template <typename Sample>
    static double levelOf (const juce::AudioBuffer<Sample>& buffer, int channel, bool peakMode)
    {
        const auto n = buffer.getNumSamples();
        return peakMode ? (double) buffer.getMagnitude (channel, 0, n)
                        : (double) buffer.getRMSLevel (channel, 0, n);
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
        product().captureSideChain (buffer);

        const ProcessingScope scope (processing);

        const auto numSamples = buffer.getNumSamples();
        const auto numIns = juce::jmin (getTotalNumInputChannels(), buffer.getNumChannels());
        const auto numOuts = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels());
        const auto numMeteredIns = juce::jmin (numIns, (int) maxChannels);
        const auto numMeteredOuts = juce::jmin (numOuts, (int) maxChannels);

        if constexpr (Product::clearsOutputsWithoutInput)
            for (auto ch = numIns; ch < numOuts; ++ch)
                buffer.clear (ch, 0, numSamples);

        if (this->resetIfBypassed (*bypassValue))
            return;

        // Input gain.
        rampGainAcrossBlock (buffer, lastInputGain, (double) inputGainValue->load());

        for (int ch = 0; ch < numMeteredIns; ++ch)
            inputClip[(size_t) ch] = (double) buffer.getMagnitude (ch, 0, numSamples) > 0.95;

        // Levels and detector.
        const auto peakMode = modeValue->load() >= 0.5f;

        for (int ch = 0; ch < numMeteredIns; ++ch)
            inputLevel[(size_t) ch] = levelOf (buffer, ch, peakMode);

        auto detectorLevel = product().detectLevel (buffer, peakMode);

        // A level that is not finite leaves the gain where no signal would.
        if (! std::isfinite (detectorLevel))
            detectorLevel = 0.0;

        // History and gain law; in Read mode the timer supplies the gain.
        gainHistory.shift();

        if (! automationEnabled || automationWrite)
            gainHistory.setCurrent (boundBelow (product().computeGain (detectorLevel)));

        // Gain stage.
        ramp (buffer, gainHistory.previous(), gainHistory.current());

        // Clip guard.
        auto largestPeak = 0.0;

        for (int ch = 0; ch < numIns; ++ch)
        {
            const auto peak = (double) buffer.getMagnitude (ch, 0, numSamples);

            if (ch < maxChannels)
                postGainClip[(size_t) ch] = peak > 0.95;

            largestPeak = juce::jmax (largestPeak, peak);
        }

        if (largestPeak > 0.95)
        {
            gainHistory.setPrevious (gainHistory.current());
            gainHistory.setCurrent (boundBelow (1.0 - (largestPeak - 0.95) * Product::clipGuardFactor));
            ramp (buffer, gainHistory.previous(), gainHistory.current());
        }

        product().publishGain (gainHistory.current());

        // Output gain and meters.
        rampGainAcrossBlock (buffer, lastOutputGain, (double) outputGainValue->load());

        for (int ch = 0; ch < numMeteredOuts; ++ch)
        {
            const auto peak = (double) buffer.getMagnitude (ch, 0, numSamples);
            outputClip[(size_t) ch] = peak > 0.95;
            outputLevel[(size_t) ch] = peakMode ? peak : levelOf (buffer, ch, false);
        }
    }
};

} // namespace velmora
