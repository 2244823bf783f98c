/*
 * Runs each block through a volume ramp and then sends one channel, chosen by the sign of the pan,
 * through a filter, a delay line and a second gain ramp. The ring positions, the filter state and
 * the end values of both ramps carry over from block to block, which keeps the sound continuous
 * across block borders. prepareToPlay has to size the lines before any panning can happen, and
 * reset returns the carried state to its start without changing any sizes.
 */
#include "SwaylaAudioProcessor.h"
#include "SwaylaAudioProcessorEditor.h"
#include "SwaylaHaasSettings.h"

#include "BuildIdentity.h"
#include "dsp/BlockGainRamp.h"
#include "dsp/RingStretches.h"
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
        // The tail equals the 10 ms that a delay line can hold back at most.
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
    // The extra sample lets a delay of a full 10 ms fit, since equal read and write positions mean
    // no delay at all. It also keeps the length above zero for the modulo in panChannel.
    delayLength = (int) (sampleRate * 0.01) + 1;

    // Only the precision the host processes in holds real lines and filters.
    delayLines.get<float>().setSize (1, 1);
    delayLines.get<double>().setSize (1, 1);
    delayLines.prepare (isUsingDoublePrecision(), [this] (auto& lines) { lines.setSize (2, delayLength); });

    const auto numOutputs = getMainBusNumOutputChannels();
    lowPass.prepare (isUsingDoublePrecision(), [numOutputs] (auto& filters) { filters.prepare (numOutputs); });

    // This comes last because reset clears just the lines and filters that are prepared by then.
    reset();
}

void SwaylaAudioProcessor::reset()
{
    // Starting at the present volume spares the first block a ramp from a value used before the
    // reset. The pan gain starts at 1.0 instead, so with the pan at 10 the first block glides from
    // 1.0 down to 0.7.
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

    // Mono input fills channel 0 alone, so it is copied before the volume ramp and both channels
    // get the same gain. A buffer flagged as cleared is silent in both channels already and needs
    // no copy.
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
    // This repeats the choice forPan makes, because forPan is not called at the centre, where
    // channel 0 still runs through its line.
    const auto ch = pan < 0.0 ? 1 : 0;
    // A pan to the left needs channel 1, which a one-channel buffer lacks; the samples then stay
    // untouched, but panGain still moves to its target below.
    const auto processesChannel = ch < buffer.getNumChannels();
    auto target = 1.0;

    auto& filters = lowPass.get<Sample>();

    if (pan != 0.0)
    {
        const auto haas = SwaylaHaasSettings::forPan (pan, sampleRate);
        filters.setCoefficients (juce::dsp::IIR::ArrayCoefficients<Sample>::makeLowPass (sampleRate, (Sample) haas.cutOffHz));

        // The line holds at most delayLength - 1 samples of delay. Adding delayLength before the
        // modulo keeps the position from going negative: with a length of 481, a write position of
        // 10 and a delay of 24, reading starts at 467.
        const auto delay = juce::jmin (haas.delaySamples, delayLength - 1);
        readIndex[(size_t) ch] = (writeIndex[(size_t) ch] + delayLength - delay) % delayLength;
        target = (double) (Sample) haas.gain;
    }

    // An empty block would divide by zero in the increment. The ramp reaches its target one step
    // after the last sample: from 1.0 to 0.7 over 100 samples the step is -0.003, and the last
    // sample gets 0.703.
    if (processesChannel && numSamples > 0)
    {
        // The increment in the sample type.
        const auto increment = (Sample) ((target - panGain) / numSamples);
        auto* samples = buffer.getWritePointer (ch);
        const auto gain = panGain;

        // The first filter serves whichever channel is processed; it takes
        // back its state with the last sample it gave the line.
        if (pan != 0.0)
        {
            auto filter = filters.start (0);
            delayChannel (samples, numSamples, ch, filter, gain, increment);

            // The write position already points past the block, so the last sample written is one
            // step back, which from position 0 wraps to delayLength - 1.
            const auto lastIn = (writeIndex[(size_t) ch] + delayLength - 1) % delayLength;
            filters.finish (0, filter, delayLines.get<Sample>().getSample (ch, lastIn));
        }
        else
        {
            // Even without a filter the samples go through the line, so channel 0's line holds
            // recent audio when the pan next leaves the centre.
            Unfiltered<Sample> unfiltered;
            delayChannel (samples, numSamples, ch, unfiltered, gain, increment);
        }
    }

    panGain = target;
}

template <typename Sample, class Filter>
void SwaylaAudioProcessor::delayChannel (Sample* samples, int numSamples, int ch, Filter& filter,
                                         double gain, Sample increment) noexcept
{
    auto* line = delayLines.get<Sample>().getWritePointer (ch);

    // Each sample goes (filtered) into the line, and the one that comes out
    // takes the pan gain, a product in double rounded to the sample type; in
    // stretches between the wraps of the two positions, the filter and the
    // gain in locals.
    velmora::processInRingStretches (numSamples, [&] (int offset, int count)
    {
        // The pointers are taken anew for each stretch, because both positions have moved on since
        // the last one.
        auto* io = samples + offset;
        auto* in = line + writeIndex[(size_t) ch];
        const auto* out = line + readIndex[(size_t) ch];
        auto f = filter;
        auto g = gain;

        for (int k = 0; k < count; ++k)
        {
            // Writing comes before reading: with a delay of 0 both pointers are the same, and the
            // sample read has to be the one just filtered, not one from a full turn of the line
            // earlier.
            in[k] = f.step (io[k]);
            io[k] = (Sample) ((double) out[k] * g);
            g += increment;
        }

        // The next stretch picks up from these values; without them the gain ramp and the filter
        // would start over at every wrap.
        filter = f;
        gain = g;
    }, velmora::RingPosition { readIndex[(size_t) ch], delayLength },
       velmora::RingPosition { writeIndex[(size_t) ch], delayLength });
}
