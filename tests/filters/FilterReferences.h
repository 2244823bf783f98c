#pragma once

#include "BandwickAudioProcessor.h"
#include "PekkoAudioProcessor.h"
#include "support/HostDriver.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace velmora::test
{

/** The filters built the plain JUCE way, as the products were first written:
    a duplicator per filter whose shared coefficients are replaced every block
    from a freshly made Coefficients object. The products must sound exactly
    like this wherever no limit applies.
*/
template <typename Sample>
struct ReferenceFilter
{
    using Coefficients = juce::dsp::IIR::Coefficients<Sample>;
    juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<Sample>, Coefficients> duplicator;

    void prepare (double sampleRate, int numChannels)
    {
        duplicator.prepare ({ sampleRate, 4096, (juce::uint32) numChannels });
        duplicator.reset();
    }

    void run (const typename Coefficients::Ptr& design, juce::AudioBuffer<Sample>& buffer)
    {
        *duplicator.state = *design;
        juce::dsp::AudioBlock<Sample> block (buffer);
        duplicator.process (juce::dsp::ProcessContextReplacing<Sample> (block));
    }
};

/** Pekko's Sweep mode: a boost of +15 dB (10^0.75 in single precision) with Q 8. */
inline constexpr float pekkoSweepGain = 5.6234130859375f;
inline constexpr double pekkoSweepQ = 8.0;

/** Pekko: trim (jumps), then the low and the high band peak filter. */
template <typename Sample>
struct PekkoReference
{
    ReferenceFilter<Sample> low, high;
    double sampleRate = 0.0;

    void prepare (double rate, int numChannels)
    {
        sampleRate = rate;
        low.prepare (rate, numChannels);
        high.prepare (rate, numChannels);
    }

    void process (const juce::AudioProcessor& processor, juce::AudioBuffer<Sample>& buffer)
    {
        using P = PekkoAudioProcessor;
        auto value = [&] (const char* id) { return HostDriver::getParameter (processor, id); };

        juce::dsp::AudioBlock<Sample> block (buffer);
        block.multiplyBy ((Sample) value (P::trimId));

        auto design = [&] (const char* hz, const char* q, const char* level, const char* mix)
        {
            const auto isMix = value (mix) >= 0.5f;
            return ReferenceFilter<Sample>::Coefficients::makePeakFilter (
                sampleRate, (Sample) (value (hz) * 1000.0f),
                isMix ? (Sample) value (q) : (Sample) pekkoSweepQ,
                isMix ? (Sample) value (level) : (Sample) pekkoSweepGain);
        };

        low.run (design (P::peakHzLowId, P::peakQLowId, P::peakLowId, P::mixSweepLowId), buffer);
        high.run (design (P::peakHzHighId, P::peakQHighId, P::peakHighId, P::mixSweepHighId), buffer);
    }
};

/** Bandwick: trim ramped from the last block's, then high-pass, then low-pass,
    each only while switched on (highPassFirst false swaps the two).
*/
template <typename Sample>
struct BandwickReference
{
    ReferenceFilter<Sample> highPass, lowPass;
    double sampleRate = 0.0, previousTrim = 1.0;
    bool highPassFirst = true;

    void prepare (double rate, int numChannels)
    {
        sampleRate = rate;
        highPass.prepare (rate, numChannels);
        lowPass.prepare (rate, numChannels);
    }

    void process (const juce::AudioProcessor& processor, juce::AudioBuffer<Sample>& buffer)
    {
        using P = BandwickAudioProcessor;
        using C = typename ReferenceFilter<Sample>::Coefficients;
        auto value = [&] (const char* id) { return HostDriver::getParameter (processor, id); };

        const auto trim = (double) value (P::trimId);
        buffer.applyGainRamp (0, buffer.getNumSamples(), (Sample) previousTrim, (Sample) trim);
        previousTrim = trim;

        auto runHighPass = [&]
        {
            if (value (P::enableHighId) >= 0.5f)
                highPass.run (C::makeHighPass (sampleRate, (Sample) (value (P::highPassHzId) * 1000.0f),
                                               (Sample) value (P::highPassQId)), buffer);
        };

        auto runLowPass = [&]
        {
            if (value (P::enableLowId) >= 0.5f)
                lowPass.run (C::makeLowPass (sampleRate, (Sample) (value (P::lowPassHzId) * 1000.0f),
                                             (Sample) value (P::lowPassQId)), buffer);
        };

        if (highPassFirst) { runHighPass(); runLowPass(); }
        else               { runLowPass(); runHighPass(); }
    }
};

//==============================================================================
/** The textbook (bilinear, prewarped) second-order designs, evaluated in
    double precision: what the response of a design should be in decibels.
*/
namespace textbook
{
    inline double magnitudeDb (const std::array<double, 6>& c, double frequency, double sampleRate)
    {
        const auto z = std::polar (1.0, -juce::MathConstants<double>::twoPi * frequency / sampleRate);
        const auto h = (c[0] + c[1] * z + c[2] * z * z) / (c[3] + c[4] * z + c[5] * z * z);
        return 20.0 * std::log10 (std::abs (h));
    }

    inline double peakDb (double centre, double q, double gain, double sampleRate, double frequency)
    {
        const auto a = std::sqrt (gain), w = juce::MathConstants<double>::twoPi * centre / sampleRate;
        const auto alpha = std::sin (w) / (2.0 * q);
        return magnitudeDb ({ 1 + alpha * a, -2 * std::cos (w), 1 - alpha * a,
                              1 + alpha / a, -2 * std::cos (w), 1 - alpha / a }, frequency, sampleRate);
    }

    inline double passDb (bool highPass, double corner, double q, double sampleRate, double frequency)
    {
        const auto w = juce::MathConstants<double>::twoPi * corner / sampleRate;
        const auto alpha = std::sin (w) / (2.0 * q), c = std::cos (w);
        const auto b0 = highPass ? (1 + c) / 2 : (1 - c) / 2, b1 = highPass ? -(1 + c) : 1 - c;
        return magnitudeDb ({ b0, b1, b0, 1 + alpha, -2 * c, 1 - alpha }, frequency, sampleRate);
    }
}

/** The gain in decibels a processor gives a sine of this frequency once it
    has settled: one second of sine in blocks of 512, then the amplitude of
    the last half second by quadrature against the sine itself.
*/
template <typename Sample>
double measuredGainDb (juce::AudioProcessor& processor, double frequency, double sampleRate, int channel = 0)
{
    constexpr int blockSize = 512;
    const auto numChannels = processor.getTotalNumOutputChannels();
    const auto total = (int) sampleRate, measuredFrom = total / 2;
    double inPhase = 0.0, quadrature = 0.0;

    for (int start = 0; start < total; start += blockSize)
    {
        const auto n = juce::jmin (blockSize, total - start);
        auto buffer = makeSine<Sample> (numChannels, n, 0.25, frequency, sampleRate, start);
        HostDriver::process (processor, buffer);

        for (int i = 0; i < n; ++i)
        {
            if (start + i < measuredFrom)
                continue;

            const auto phase = juce::MathConstants<double>::twoPi * frequency * (start + i) / sampleRate;
            inPhase += (double) buffer.getSample (channel, i) * std::sin (phase);
            quadrature += (double) buffer.getSample (channel, i) * std::cos (phase);
        }
    }

    const auto amplitude = 2.0 * std::hypot (inPhase, quadrature) / (total - measuredFrom);
    return 20.0 * std::log10 (amplitude / 0.25);
}

/** The raw coefficients a section of the product holds. */
template <typename Sample, class Processor>
std::array<Sample, 5> sectionCoefficients (const Processor& processor, size_t section)
{
    const auto* raw = processor.getChain().template section<Sample> (section).getCoefficients().getRawCoefficients();
    return { raw[0], raw[1], raw[2], raw[3], raw[4] };
}

/** The raw coefficients of a design, as JUCE normalises it. */
template <typename Sample>
std::array<Sample, 5> normalised (const std::array<Sample, 6>& design)
{
    juce::dsp::IIR::Coefficients<Sample> c (design);
    const auto* raw = c.getRawCoefficients();
    return { raw[0], raw[1], raw[2], raw[3], raw[4] };
}

//==============================================================================
/** A filter product prepared as a host prepares it, in the precision of the
    sample type, its parameters set by ID.
*/
template <class Processor, typename Sample>
class FilterProcessing : public ::testing::Test
{
protected:
    static constexpr bool isDouble = std::is_same_v<Sample, double>;

    void SetUp() override    { ASSERT_TRUE (prepare (48000.0)); }

    bool prepare (double sampleRate)
    {
        rate = sampleRate;
        return HostDriver::prepare (processor, 2, isDouble, sampleRate, 512);
    }

    void set (const char* id, float value)    { HostDriver::setParameter (processor, id, value); }
    float get (const char* id) const          { return HostDriver::getParameter (processor, id); }

    /** The settled gain at a frequency, from cleared filters. */
    double gainDb (double frequency)          { processor.reset(); return measuredGainDb<Sample> (processor, frequency, rate); }

    juce::AudioBuffer<Sample> process (juce::AudioBuffer<Sample> buffer)
    {
        HostDriver::process (processor, buffer);
        return buffer;
    }

    Processor processor;
    double rate = 0.0;
};

using SampleTypes = ::testing::Types<float, double>;

} // namespace velmora::test
