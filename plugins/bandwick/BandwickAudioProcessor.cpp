/*
 * Publishes seven parameters and turns them into filter coefficients on request. The constructor
 * hands the layout to the base class and only then looks up the six filter values, because they
 * exist only once the base has taken the layout. designSection reads those atomics afresh on each
 * call and keeps no state, so a moved knob or switch takes effect at the next design.
 */
#include "BandwickAudioProcessor.h"
#include "BandwickAudioProcessorEditor.h"

#include "BuildIdentity.h"
#include "frame/ParameterFactory.h"

#include <cmath>

namespace
{
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
    {
        namespace p = velmora::parameters;
        using P = BandwickAudioProcessor;

        // About 0.7071, the Butterworth Q, at which a second-order filter is 3 dB down at its
        // cutoff and has no resonant peak.
        const auto defaultQ = (float) (1.0 / std::sqrt (2.0));

        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        // Both frequencies are held in kilohertz, so the high-pass runs from 10 to 500 Hz and the
        // low-pass from 1 to 20 kHz.
        layout.add (p::centredGain (P::trimId, "Trim", "dB"),
                    p::continuous (P::highPassHzId, "HiPass Hz", "Hz", 0.01f, 0.5f, 0.001f, 1.0f, 0.1f),
                    p::continuous (P::lowPassHzId, "LoPass Hz", "Hz", 1.0f, 20.0f, 0.001f, 1.0f, 20.0f),
                    p::continuous (P::highPassQId, "HiPass Q", "Q", 0.5f, 6.0f, 0.001f, 1.0f, defaultQ),
                    p::continuous (P::lowPassQId, "LowPass Q", "Q", 0.5f, 6.0f, 0.001f, 1.0f, defaultQ),
                    p::switchParameter (P::enableHighId, "Enable HighPass", 1.0f),
                    p::switchParameter (P::enableLowId, "Enable LowPass", 0.0f));
        return layout;
    }
}

//==============================================================================
BandwickAudioProcessor::BandwickAudioProcessor()
    : FilterProcessor ({ velmora::build::productName, velmora::build::productVersion },
                       createParameterLayout(), velmora::TrimResponse::rampsAcrossBlock),
      highPassHzValue (rawParameterValue (highPassHzId)),
      lowPassHzValue (rawParameterValue (lowPassHzId)),
      highPassQValue (rawParameterValue (highPassQId)),
      lowPassQValue (rawParameterValue (lowPassQId)),
      enableHighValue (rawParameterValue (enableHighId)),
      enableLowValue (rawParameterValue (enableLowId))
{
}

BandwickAudioProcessor::~BandwickAudioProcessor() = default;

juce::AudioProcessorEditor* BandwickAudioProcessor::createEditor()
{
    return new BandwickAudioProcessorEditor (*this, valueTreeState);
}

//==============================================================================
template <typename Sample>
std::optional<velmora::FilterDesign<Sample>> BandwickAudioProcessor::designSection (size_t section, double sampleRate) const
{
    using Design = juce::dsp::IIR::ArrayCoefficients<Sample>;
    const auto isHighPass = section == highPass;

    if ((isHighPass ? enableHighValue : enableLowValue)->load() < 0.5f)
        return std::nullopt;

    const auto kiloHertz = (isHighPass ? highPassHzValue : lowPassHzValue)->load();
    // At a 32 kHz sample rate the low-pass default of 20 kHz lies above Nyquist (16 kHz), where
    // the design formulas no longer hold, hence the limit before either design.
    const auto frequency = (Sample) velmora::limitBelowNyquist (kiloHertz * 1000.0f, sampleRate);
    const auto q = (Sample) (isHighPass ? highPassQValue : lowPassQValue)->load();

    return isHighPass ? Design::makeHighPass (sampleRate, frequency, q)
                      : Design::makeLowPass (sampleRate, frequency, q);
}

// The template's body is visible in this file alone, so callers elsewhere link against these two
// instantiations.
template std::optional<velmora::FilterDesign<float>> BandwickAudioProcessor::designSection<float> (size_t, double) const;
template std::optional<velmora::FilterDesign<double>> BandwickAudioProcessor::designSection<double> (size_t, double) const;
