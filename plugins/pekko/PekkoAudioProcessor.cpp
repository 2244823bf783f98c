/*
 * Declares the equaliser's parameters and turns their current values into one peak filter design
 * per band. The constructor looks up each parameter's raw value once and keeps the pointers in
 * bands, low band first; designSection then reads through them for every design, so knob moves
 * need no listener. The filter it returns depends on those atomics, the band index and the sample
 * rate.
 */
#include "PekkoAudioProcessor.h"
#include "PekkoAudioProcessorEditor.h"

#include "BuildIdentity.h"
#include "frame/ParameterFactory.h"

#include <cmath>

namespace
{
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
    {
        namespace p = velmora::parameters;
        using P = PekkoAudioProcessor;

        // Levels are linear gains, not decibels: 10^(-12/20) is about 0.251 and 10^0 is 1, so a
        // band in Mix mode can cut or stay flat but never boost.
        const auto minus12dB = std::pow (10.0f, -0.6f), unity = std::pow (10.0f, 0.0f);
        const auto defaultQ = (float) (1.0 / std::sqrt (2.0));

        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        // The ids key the values in saved states, so changing one would lose that setting in
        // existing projects.
        layout.add (p::centredGain (P::trimId, "Trim", "db"),
                    p::continuous (P::peakLowId, "PeakLow", "db", minus12dB, unity, 0.001f, 1.0f, 1.0f),
                    p::continuous (P::peakHighId, "PeakHigh", "db", minus12dB, 1.0f, 0.001f, 1.0f, 1.0f),
                    p::continuous (P::peakHzLowId, "Peak kHz Low", "Hz", 0.1f, 1.0f, 0.001f, 1.0f, 0.5f),
                    p::continuous (P::peakHzHighId, "Peak Hz High", "Hz", 0.5f, 1.5f, 0.001f, 1.0f, 1.0f),
                    p::continuous (P::peakQLowId, "Peak Q Low", "", 0.3f, 10.0f, 0.001f, 1.0f, defaultQ),
                    p::continuous (P::peakQHighId, "Peak Q High", "", 0.3f, 10.0f, 0.001f, 1.0f, defaultQ),
                    p::switchParameter (P::mixSweepLowId, "Mix/Sweep Low", 1.0f),
                    p::switchParameter (P::mixSweepHighId, "Mix/Sweep High", 1.0f));
        return layout;
    }
}

// 10^(15/20), about 5.62 as a linear gain. It is defined here because std::pow is not a constant
// expression.
const float PekkoAudioProcessor::sweepGain = std::pow (10.0f, 0.75f);

//==============================================================================
PekkoAudioProcessor::PekkoAudioProcessor()
    : FilterProcessor ({ velmora::build::productName, velmora::build::productVersion },
                       createParameterLayout(), velmora::TrimResponse::jumps),
      bands { { { rawParameterValue (peakLowId), rawParameterValue (peakHzLowId),
                  rawParameterValue (peakQLowId), rawParameterValue (mixSweepLowId) },
                { rawParameterValue (peakHighId), rawParameterValue (peakHzHighId),
                  rawParameterValue (peakQHighId), rawParameterValue (mixSweepHighId) } } }
{
}

PekkoAudioProcessor::~PekkoAudioProcessor() = default;

juce::AudioProcessorEditor* PekkoAudioProcessor::createEditor()
{
    return new PekkoAudioProcessorEditor (*this, valueTreeState);
}

//==============================================================================
template <typename Sample>
std::optional<velmora::FilterDesign<Sample>> PekkoAudioProcessor::designSection (size_t index, double sampleRate) const
{
    const auto& band = bands[index];
    const auto frequency = (Sample) velmora::limitBelowNyquist (band.kiloHertz->load() * 1000.0f, sampleRate);
    // Read once, so that Q and level below come from the same mode even if the switch moves
    // meanwhile.
    const auto mix = band.mix->load() >= 0.5f;

    // The last argument is a linear gain: at a level of 1 numerator and denominator are equal and
    // the band passes its input unchanged.
    return juce::dsp::IIR::ArrayCoefficients<Sample>::makePeakFilter (
        sampleRate, frequency,
        mix ? (Sample) band.q->load() : (Sample) sweepQ,
        mix ? (Sample) band.level->load() : (Sample) sweepGain);
}

// The header only declares the template, so both precisions are instantiated here for callers
// elsewhere to link against.
template std::optional<velmora::FilterDesign<float>> PekkoAudioProcessor::designSection<float> (size_t, double) const;
template std::optional<velmora::FilterDesign<double>> PekkoAudioProcessor::designSection<double> (size_t, double) const;
