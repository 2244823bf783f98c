#include "SwaylaAudioProcessor.h"
#include "BinaryXml.h"
#include "SwaylaAudioProcessorEditor.h"
#include "SwaylaParameter.h"

#include "BuildIdentity.h"
#include "dsp/RingStretches.h"

namespace swaylamac
{

namespace
{
    const juce::Identifier settingsTag ("SwaylaSETTINGS");
    const juce::Identifier panDelayAttribute ("panDelay");
    const juce::Identifier panDepthAttribute ("panDepth");
}

//==============================================================================
SwaylaAudioProcessor::SwaylaAudioProcessor()
    : AudioProcessor (BusesProperties().withInput ("Input", juce::AudioChannelSet::mono(), true)
                                       .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    addParameter (new SwaylaParameter ("Pan Delay", panDelay));
    addParameter (new SwaylaParameter ("Pan Depth", panDepth));

    delayLine.clear();
}

SwaylaAudioProcessor::~SwaylaAudioProcessor() = default;

const juce::String SwaylaAudioProcessor::getName() const
{
    return velmora::build::productName;
}

const juce::String SwaylaAudioProcessor::getProgramName (int)
{
    // The one program has no name, but a VST3 host's program list requires
    // one (Steinberg's validator fails an empty name).
    return wrapperType == wrapperType_VST3 ? juce::String ("Default") : juce::String();
}

juce::AudioProcessorParameter& SwaylaAudioProcessor::getParameterAt (ParameterIndex index) const
{
    return *getParameters()[(int) index];
}

juce::AudioProcessorEditor* SwaylaAudioProcessor::createEditor()
{
    return new SwaylaAudioProcessorEditor (*this);
}

bool SwaylaAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::mono()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

//==============================================================================
int SwaylaAudioProcessor::delayLineLengthFor (double sampleRate) noexcept
{
    // The longest tap is int (sampleRate / 1000 * 40) samples, and a tap of a
    // whole line's length would read the sample just written.
    const auto longestTap = (int) (juce::jmax (0.0, sampleRate) / 1000.0 * longestDelayMs);
    return juce::jmax (minimumDelayLineLength, longestTap + 1);
}

void SwaylaAudioProcessor::prepareToPlay (double sampleRate, int)
{
    delayLineLength = delayLineLengthFor (sampleRate);
    delayLine.setSize (2, delayLineLength, false, false, true);
    reset();
}

void SwaylaAudioProcessor::reset()
{
    // Silence in gives silence out again: the line, the positions and the
    // sections all start from nothing (a low-pass near 0 Hz would otherwise
    // hold what a loud input left in it for minutes).
    delayLine.clear();
    readPosition = {};
    writePosition = {};
    depthReadPosition = {};
    depthWritePosition = {};

    for (auto* sections : { &lowPassSections, &highPassSections })
        for (auto& section : *sections)
            section.clear();
}

//==============================================================================
void SwaylaAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto fs = getSampleRate();
    const auto n = buffer.getNumSamples();

    if (getTotalNumInputChannels() == 1 && getTotalNumOutputChannels() == 2 && n > 0
        && ! buffer.hasBeenCleared() && buffer.getNumChannels() > 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, n);

    // Without a sample rate there are no delays and no filters to speak of.
    if (fs <= 0.0 || n <= 0)
        return;

    const auto length = delayLineLength;
    const auto delayOnFader = getPanDelay() * 20.0;
    const auto depth = getPanDepth() * 40.0;
    const double channelDelay[] = { delayOnFader >= 10.0 ? delayOnFader - 10.0 : 0.0,
                                    delayOnFader <= 10.0 ? 10.0 - delayOnFader : 0.0 };
    const auto samplesPerMs = fs / 1000.0;

    // A rate above the one prepared for could ask for more than the line holds.
    auto tapOf = [length] (double samples) { return (int) juce::jmin (samples, (double) (length - 1)); };

    const auto numChannels = juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels(), 2);

    for (int c = 0; c < 2; ++c)
    {
        readPosition[(size_t) c] = (writePosition[(size_t) c] + length - tapOf (samplesPerMs * channelDelay[c])) % length;
        depthReadPosition[(size_t) c] = (depthWritePosition[(size_t) c] + length - tapOf (samplesPerMs * depth)) % length;

        lowPassSections[(size_t) c].makeLowPass (20000.0 - 400.0 * (depth + channelDelay[c]), fs);
        highPassSections[(size_t) c].makeHighPass (300.0, fs);
    }

    for (int c = 0; c < numChannels; ++c)
    {
        auto* samples = buffer.getWritePointer (c);
        auto* line = delayLine.getWritePointer (c);
        auto& lowPass = lowPassSections[(size_t) c];
        auto& highPass = highPassSections[(size_t) c];
        const auto mainGain = 1.0 - channelDelay[c] / 20.0;

        // In stretches between the wraps of the three positions (the depth
        // tap's write position is the main one's), the sections in locals.
        velmora::processInRingStretches (n, [&] (int offset, int count)
        {
            auto* x = samples + offset;
            auto* in = line + writePosition[(size_t) c];
            const auto* mainOut = line + readPosition[(size_t) c];
            const auto* depthOut = line + depthReadPosition[(size_t) c];
            auto lp = lowPass, hp = highPass;

            for (int i = 0; i < count; ++i)
            {
                in[i] = x[i];

                const auto mainTap = (float) ((double) mainOut[i] * mainGain);
                const auto depthTap = (double) (depthOut[i] * 0.5f);
                const auto lowPassed = (double) (float) lp.step (depthTap);
                x[i] = (float) hp.step (lowPassed) + mainTap;
            }

            lowPass = lp;
            highPass = hp;
        }, velmora::RingPosition { readPosition[(size_t) c], length },
           velmora::RingPosition { writePosition[(size_t) c], length },
           velmora::RingPosition { depthReadPosition[(size_t) c], length });

        depthWritePosition[(size_t) c] = writePosition[(size_t) c];

        lowPass.restartIfOutOfBounds();
        highPass.restartIfOutOfBounds();
    }
}

//==============================================================================
void SwaylaAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    double delay = 0.0, depth = 0.0;

    {
        // Both values from before a restore or both from after it.
        const juce::ScopedLock sl (stateLock);
        delay = getPanDelay();
        depth = getPanDepth();
    }

    juce::XmlElement settings (settingsTag);
    settings.setAttribute (panDelayAttribute, delay);
    settings.setAttribute (panDepthAttribute, depth);
    copyXmlToBinary (settings, destData);
}

void SwaylaAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A host's bytes are outside input: text that is not UTF-8 is refused
    // before JUCE's parser, which would read past its end.
    const auto settings = xmlFromBinary (data, sizeInBytes);

    if (settings == nullptr || ! settings->hasTagName (settingsTag))
        return;

    // A missing attribute keeps the current value; the host is not told, and
    // an open editor shows the values at its next tick.
    const juce::ScopedLock sl (stateLock);
    SwaylaParameter::store (panDelay, settings->getDoubleAttribute (panDelayAttribute, getPanDelay()));
    SwaylaParameter::store (panDepth, settings->getDoubleAttribute (panDepthAttribute, getPanDepth()));
}

} // namespace swaylamac
