#include "PlainVst2Host.h"

// The interface headers are included into a namespace of their own, as JUCE
// does, so that their C names stay out of the tests.
namespace Vst2
{
#include <pluginterfaces/vst2.x/aeffectx.h>
}

#include <vector>

namespace velmora::test
{

namespace
{
    Vst2::AEffect& effectRecord (void* effect)    { return *static_cast<Vst2::AEffect*> (effect); }

    Vst2::VstIntPtr dispatch (void* effect, int opcode, int index = 0, Vst2::VstIntPtr value = 0, float opt = 0.0f)
    {
        auto& record = effectRecord (effect);
        return record.dispatcher (&record, opcode, index, value, nullptr, opt);
    }

    /** The host's side: it says it speaks VST 2.4 and answers nothing else. */
    Vst2::VstIntPtr hostCallback (Vst2::AEffect*, int opcode, int, Vst2::VstIntPtr, void*, float)
    {
        return opcode == Vst2::audioMasterVersion ? 2400 : 0;
    }

    using EntryPoint = Vst2::AEffect* (*) (Vst2::audioMasterCallback);
}

PlainVst2Host::PlainVst2Host (const juce::String& pluginFile)
{
    if (! library.open (pluginFile))
        return;

    if (auto entry = reinterpret_cast<EntryPoint> (library.getFunction ("VSTPluginMain")))
    {
        auto* record = entry (hostCallback);

        if (record != nullptr && record->magic == Vst2::kEffectMagic)
        {
            effect = record;
            dispatch (effect, Vst2::effOpen);
        }
    }
}

PlainVst2Host::~PlainVst2Host()
{
    if (effect == nullptr)
        return;

    if (started)
        dispatch (effect, Vst2::effMainsChanged, 0, 0);

    dispatch (effect, Vst2::effClose);
}

int PlainVst2Host::getNumInputs() const noexcept     { return effectRecord (effect).numInputs; }
int PlainVst2Host::getNumOutputs() const noexcept    { return effectRecord (effect).numOutputs; }

void PlainVst2Host::start (double sampleRate, int blockSize)
{
    dispatch (effect, Vst2::effSetSampleRate, 0, 0, (float) sampleRate);
    dispatch (effect, Vst2::effSetBlockSize, 0, blockSize);
    dispatch (effect, Vst2::effMainsChanged, 0, 1);
    started = true;
}

juce::AudioBuffer<float> PlainVst2Host::process (const juce::AudioBuffer<float>& inputs)
{
    const auto numSamples = inputs.getNumSamples();
    jassert (inputs.getNumChannels() >= getNumInputs());

    // Inputs and outputs in buffers of their own, as a host with separate
    // port buffers gives them.
    juce::AudioBuffer<float> in (inputs);
    juce::AudioBuffer<float> out (getNumOutputs(), numSamples);
    out.clear();

    std::vector<float*> inputPointers, outputPointers;

    for (int ch = 0; ch < in.getNumChannels(); ++ch)
        inputPointers.push_back (in.getWritePointer (ch));

    for (int ch = 0; ch < out.getNumChannels(); ++ch)
        outputPointers.push_back (out.getWritePointer (ch));

    auto& record = effectRecord (effect);
    record.processReplacing (&record, inputPointers.data(), outputPointers.data(), numSamples);
    return out;
}

} // namespace velmora::test
