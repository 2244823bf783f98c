/*
 * Takes a VST2 bank apart by reading its big-endian fields at fixed offsets, and builds the host
 * state that wraps a VST3 component state. ChunkBank::read checks the header's length and then the
 * declared chunk size before it copies anything.
 */
#include "ChunkBank.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora::test
{

namespace
{
    // Checks no bounds: the caller makes sure that four bytes follow the offset.
    int bigEndianAt (const juce::MemoryBlock& bytes, size_t offset)
    {
        return (int) juce::ByteOrder::bigEndianInt (static_cast<const char*> (bytes.getData()) + offset);
    }
}

juce::String magicAt (const juce::MemoryBlock& bytes, size_t offset)
{
    if (offset + 4 > bytes.getSize())
        return {};

    return juce::String (static_cast<const char*> (bytes.getData()) + offset, 4);
}

std::optional<ChunkBank> ChunkBank::read (const juce::MemoryBlock& bytes, size_t offset)
{
    if (offset + headerSize > bytes.getSize())
        return std::nullopt;

    const auto chunkSize = bigEndianAt (bytes, offset + 156);

    // The sign is tested before the cast to size_t, which would turn a negative size into a huge
    // one. At offset 0 with a chunk size of 40, 200 bytes suffice and 199 give nothing.
    if (chunkSize < 0 || offset + headerSize + (size_t) chunkSize > bytes.getSize())
        return std::nullopt;

    ChunkBank bank;
    bank.chunkMagic = magicAt (bytes, offset);
    bank.fxMagic = magicAt (bytes, offset + 8);
    bank.formatVersion = bigEndianAt (bytes, offset + 12);
    bank.fxId = bigEndianAt (bytes, offset + 16);
    bank.fxVersion = bigEndianAt (bytes, offset + 20);
    bank.chunk.append (static_cast<const char*> (bytes.getData()) + offset + headerSize, (size_t) chunkSize);
    return bank;
}

juce::MemoryBlock vst3HostStateWithComponent (const juce::MemoryBlock& componentState)
{
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (componentState.toBase64Encoding());

    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (state, hostState);
    return hostState;
}

} // namespace velmora::test
