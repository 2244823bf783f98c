#include "SwaylaAudioProcessor.h"
#include "SwaylaAudioProcessorEditor.h"
#include "SwaylaHaasSettings.h"

#include "BuildIdentity.h"
#include "dsp/BlockGainRamp.h"
#include "frame/ParameterFactory.h"

namespace
{
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
    {
        namespace p = velmora::parameters;

        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (p::continuous (SwaylaAudioProcessor::panId, "Pan", "", -10.0f, 10.0f, 0.001f, 1.0f, 0.0f),
                    p::continuous (SwaylaAudioProcessor::sliderId, "Slider", "", 0.0f, 4.0f, 0.001f, 0.2f, 1.0f));
        return layout;
    }

    velmora::ProcessorFrame::Options swaylaOptions()
    {
        velmora::ProcessorFrame::Options options;
        options.busRule = velmora::BusRule::monoOrStereoIntoStereo;
        options.tailSeconds = SwaylaAudioProcessor::tailSeconds;
        return options;
    }
}

//==============================================================================
SwaylaAudioProcessor::SwaylaAudioProcessor()
    : ProductProcessor ({ velmora::build::productName, velmora::build::productVersion },
                        BusesProperties().withInput ("Input", juce::AudioChannelSet::mono(), true)
                                         .withOutput ("Output", juce::AudioChannelSet::stereo(), true),
                        createParameterLayout(), swaylaOptions()),
      sliderValue (rawParameterValue (sliderId)),
      panValue (rawParameterValue (panId))
{
}

SwaylaAudioProcessor::~SwaylaAudioProcessor() = default;

juce::AudioProcessorEditor* SwaylaAudioProcessor::createEditor()
{
    return new SwaylaAudioProcessorEditor (*this, valueTreeState);
}

//==============================================================================
void SwaylaAudioProcessor::prepareToPlay (double sampleRate, int)
{
    currentSampleRate = sampleRate;
    delayLength = (int) (sampleRate * 0.01) + 1;

    // Only the precision the host processes in holds real lines and filters.
    delayLines.get<float>().setSize (1, 1);
    delayLines.get<double>().setSize (1, 1);
    delayLines.prepare (isUsingDoublePrecision(), [this] (auto& lines) { lines.setSize (2, delayLength); });

    const auto numOutputs = getMainBusNumOutputChannels();
    lowPass.prepare (isUsingDoublePrecision(), [numOutputs] (auto& filters) { filters.prepare (numOutputs); });

    reset();
}

void SwaylaAudioProcessor::reset()
{
    previousVolume = (double) sliderValue->load();
    panGain = 1.0;

    delayLines.forPrepared ([] (auto& lines) { lines.clear(); });
    lowPass.forPrepared ([] (auto& filters) { filters.reset(); });

    readIndex = {};
    writeIndex = {};
}

//==============================================================================
template <typename Sample>
void SwaylaAudioProcessor::processSamples (juce::AudioBuffer<Sample>& buffer)
{
    const auto numSamples = buffer.getNumSamples();

    if (getTotalNumInputChannels() == 1 && getTotalNumOutputChannels() == 2 && numSamples > 0
        && ! buffer.hasBeenCleared() && buffer.getNumChannels() > 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);

    velmora::rampGainAcrossBlock (buffer, previousVolume, (double) sliderValue->load());

    // A host that processes before preparing (or in a precision it did not
    // prepare) hears the audio as it is: there is no delay line to pan with.
    if (delayLines.isPrepared<Sample>())
        panChannel (buffer);
}

template <typename Sample>
void SwaylaAudioProcessor::panChannel (juce::AudioBuffer<Sample>& buffer)
{
    const auto numSamples = buffer.getNumSamples();
    const auto pan = SwaylaHaasSettings::usablePan ((double) panValue->load());
    const auto sampleRate = designRate();
    const auto ch = pan < 0.0 ? 1 : 0;
    const auto processesChannel = ch < buffer.getNumChannels();
    auto target = 1.0;

    if (pan != 0.0)
    {
        const auto haas = SwaylaHaasSettings::forPan (pan, sampleRate);
        auto& filters = lowPass.get<Sample>();
        filters.setCoefficients (juce::dsp::IIR::ArrayCoefficients<Sample>::makeLowPass (sampleRate, (Sample) haas.cutOffHz));

        // The first filter serves whichever channel is processed.
        if (processesChannel)
            filters.process (0, buffer.getWritePointer (ch), numSamples);

        const auto delay = juce::jmin (haas.delaySamples, delayLength - 1);
        readIndex[(size_t) ch] = (writeIndex[(size_t) ch] + delayLength - delay) % delayLength;
        target = (double) (Sample) haas.gain;
    }

    if (processesChannel && numSamples > 0)
    {
        // The increment in the sample type; the product of sample and gain in
        // double, rounded to the sample type.
        const auto increment = (Sample) ((target - panGain) / numSamples);
        auto* samples = buffer.getWritePointer (ch);
        auto* line = delayLines.get<Sample>().getWritePointer (ch);
        auto r = readIndex[(size_t) ch];
        auto w = writeIndex[(size_t) ch];
        auto gain = panGain;

        for (int k = 0; k < numSamples; ++k)
        {
            line[w] = samples[k];
            samples[k] = (Sample) ((double) line[r] * gain);
            gain += increment;

            if (++r == delayLength) r = 0;
            if (++w == delayLength) w = 0;
        }

        readIndex[(size_t) ch] = r;
        writeIndex[(size_t) ch] = w;
    }

    panGain = target;
}
