#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace velmora::test
{

/** Bytes as JUCE's copyXmlToBinary wraps an XML text: "VC2!", the text's
    length in bytes (little-endian), the text, a zero byte. The text's bytes
    are taken as they are, UTF-8 or not.
*/
inline juce::MemoryBlock wrapped (const std::string& xmlText)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    out.writeInt ((int) xmlText.size());
    out.write (xmlText.data(), xmlText.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

} // namespace velmora::test
