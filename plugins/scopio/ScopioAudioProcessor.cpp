/*
 * Collects the incoming audio into a two-row FIFO and hands each full one to the editor as an
 * analysis frame. The audio callback only reads the buffer and copies samples; the transform is
 * left to the editor. Both rows share one fill index, so they must advance together. A full FIFO
 * is handed over when the next sample arrives, not when the last place is filled.
 */
#include "ScopioAudioProcessor.h"
#include "ScopioAudioProcessorEditor.h"

#include "BuildIdentity.h"
#include "frame/ParameterFactory.h"

namespace
{
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
    {
        namespace p = velmora::parameters;
        using P = ScopioAudioProcessor;

        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        // The limits are linear gains: the minimum runs from -66 to -33 dB (default -50), the
        // maximum from -27 to -6 dB (default -9). The ranges do not meet, so the minimum stays
        // below the maximum at any setting.
        layout.add (p::switchParameter (P::bypassId, "Plugin Bypass", 0.0f),
                    p::continuous (P::responseId, "Response", "", 0.8f, 0.99f, 0.001f, 1.0f, 0.97f),
                    p::continuous (P::bandLimitMinId, "Band Limit Min", "db",
                                   std::pow (10.0f, -3.3f), std::pow (10.0f, -1.65f), 0.00001f, 1.0f,
                                   std::pow (10.0f, -2.5f)),
                    p::continuous (P::bandLimitMaxId, "Band Limit Max", "db",
                                   std::pow (10.0f, -1.35f), std::pow (10.0f, -0.3f), 0.0001f, 1.0f,
                                   std::pow (10.0f, -0.45f)),
                    p::switchParameter (P::weightingId, "Weighting", 1.0f),
                    p::switchParameter (P::plus3dbId, "Plus 3db", 0.0f));
        return layout;
    }

    velmora::ProcessorFrame::Options scopioOptions()
    {
        velmora::ProcessorFrame::Options options;
        options.initialSampleRate = 0.0;
        options.resetsOnRelease = true;
        return options;
    }

    /** Copies samples into a FIFO row, converting double to float. */
    template <typename Sample>
    void copyToFloat (float* destination, const Sample* source, int numSamples) noexcept
    {
        if constexpr (std::is_same_v<Sample, float>)
            juce::FloatVectorOperations::copy (destination, source, numSamples);
        else
            for (int i = 0; i < numSamples; ++i)
                destination[i] = (float) source[i];
    }
}

//==============================================================================
ScopioAudioProcessor::ScopioAudioProcessor()
    : ProductProcessor ({ velmora::build::productName, velmora::build::productVersion },
                        BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                         .withOutput ("Output", juce::AudioChannelSet::stereo(), true),
                        createParameterLayout(), scopioOptions()),
      bypassValue (rawParameterValue (bypassId))
{
    // The window scale travels with the saved state; the child after the
    // parameters is part of the saved layout that projects hold.
    savedState.appendChild (pluginScaleTree);
    savedState.setProperty (pluginScaleId, 1.0);
}

ScopioAudioProcessor::~ScopioAudioProcessor() = default;

juce::AudioProcessorEditor* ScopioAudioProcessor::createEditor()
{
    return new ScopioAudioProcessorEditor (*this, valueTreeState);
}

//==============================================================================
void ScopioAudioProcessor::prepareToPlay (double sampleRate, int)
{
    // The block size is ignored because processSamples cuts blocks of any length to fit the FIFO.
    currentSampleRate = sampleRate;
    reset();
}

void ScopioAudioProcessor::reset()
{
    // Only the contents are cleared; fifoIndex stays, so the next frame begins with silence up to
    // that place.
    for (auto& row : fifo)
        row.fill (0.0f);

    // The editor transforms this frame in place, so it is touched only through the hand-off, not
    // directly.
    frameHandOff.changeIfOwned ([] (scopio::AnalysisFrame& frame)
    {
        for (auto& row : frame)
            row.fill (0.0f);
    });
}

//==============================================================================
void ScopioAudioProcessor::handOverFullFifo() noexcept
{
    // The result of the offer is not examined: collecting restarts at 0 either way, and this FIFO
    // is not offered again.
    frameHandOff.offer ([this] (scopio::AnalysisFrame& frame)
    {
        for (size_t ch = 0; ch < frame.size(); ++ch)
        {
            std::copy (fifo[ch].begin(), fifo[ch].end(), frame[ch].begin());
            // The transform works in place over the whole row, so the second half has to be zeroed
            // again for each frame.
            std::fill (frame[ch].begin() + fifoSize, frame[ch].end(), 0.0f);
        }
    });

    fifoIndex = 0;
}

void ScopioAudioProcessor::pushSample (float left, float right) noexcept
{
    // Making room before writing keeps the index in range: the sample after a full FIFO triggers
    // the hand-over and lands in place 0.
    if (fifoIndex >= fifoSize)
        handOverFullFifo();

    fifo[0][(size_t) fifoIndex] = left;
    fifo[1][(size_t) fifoIndex] = right;
    ++fifoIndex;
}

template <typename Sample>
void ScopioAudioProcessor::processSamples (juce::AudioBuffer<Sample>& buffer)
{
    // A host that reports no rate (0) leaves the last rate it prepared.
    if (const auto rate = getSampleRate(); rate > 0.0)
        currentSampleRate = rate;

    // The bypass check comes first, so it also runs for a block without channels. A bypassed block
    // adds nothing to the FIFO.
    if (resetIfBypassed (*bypassValue) || buffer.getNumChannels() == 0)
        return;

    // The same as pushSample for every sample pair, a run at a time.
    const auto numSamples = buffer.getNumSamples();
    const auto* left = buffer.getReadPointer (0);
    // The buffer can have more channels than there are inputs, as with mono in and stereo out, so
    // a second channel counts only when the input really is stereo.
    const auto* right = getTotalNumInputChannels() == 2 && buffer.getNumChannels() > 1 ? buffer.getReadPointer (1)
                                                                                      : nullptr;

    for (int done = 0; done < numSamples;)
    {
        if (fifoIndex >= fifoSize)
            handOverFullFifo();

        // With 4000 of 4096 places filled, a block of 512 is split into runs of 96 and 416, with a
        // hand-over between them. Since a full FIFO was emptied just above, a run is at least one
        // sample and the loop ends.
        const auto run = juce::jmin (numSamples - done, fifoSize - fifoIndex);
        copyToFloat (fifo[0].data() + fifoIndex, left + done, run);

        // Without a right input the row is still written, as zeros; otherwise samples from an
        // earlier frame would remain in it.
        if (right != nullptr)
            copyToFloat (fifo[1].data() + fifoIndex, right + done, run);
        else
            std::fill_n (fifo[1].data() + fifoIndex, run, 0.0f);

        fifoIndex += run;
        done += run;
    }
}

// Callers that see the final class call processBlock without the vtable.
template void ScopioAudioProcessor::processSamples (juce::AudioBuffer<float>&);
template void ScopioAudioProcessor::processSamples (juce::AudioBuffer<double>&);
