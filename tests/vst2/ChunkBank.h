#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace velmora::test
{

/** A bank in the layout VST2 hosts keep a plug-in's opaque state in: a 160-byte
    big-endian header ("CcnK", size, "FBCh", format version, plug-in ID, plug-in
    version, ...) followed by the chunk. Read field by field at the layout's
    offsets, independently of the header the plug-ins are built with.
*/
struct ChunkBank
{
    static constexpr size_t headerSize = 160;

    juce::String chunkMagic, fxMagic;
    int formatVersion = 0, fxId = 0, fxVersion = 0;
    juce::MemoryBlock chunk;

    /** The bank that starts at the given offset; nothing when the bytes are too
        short for the header or for the chunk size it declares.
    */
    static std::optional<ChunkBank> read (const juce::MemoryBlock& bytes, size_t offset = 0);
};

/** The four characters of a big-endian magic number at the given offset. */
juce::String magicAt (const juce::MemoryBlock& bytes, size_t offset);

/** What JUCE's VST3 hosting saves for a plug-in whose component state is the
    given bytes: restoring it hands those bytes to the plug-in's IComponent.
*/
juce::MemoryBlock vst3HostStateWithComponent (const juce::MemoryBlock& componentState);

} // namespace velmora::test
