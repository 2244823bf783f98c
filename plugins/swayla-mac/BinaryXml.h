#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace swaylamac
{

/** True when the bytes are UTF-8 as RFC 3629 has it: every sequence whole,
    within the bytes, of its shortest form, and no surrogate or code point
    above U+10FFFF.
*/
bool isValidUtf8 (const char* bytes, size_t numBytes) noexcept;

/** Reads an element that AudioProcessor::copyXmlToBinary wrote: JUCE's
    getXmlFromBinary, except that the text must be valid UTF-8 and is read
    no further than its stated length and the data's size. JUCE's XML
    parser steps over up to three bytes after an invalid lead byte, past the
    end of the text it was given. Null when the data hold no such element.
*/
std::unique_ptr<juce::XmlElement> xmlFromBinary (const void* data, int sizeInBytes);

} // namespace swaylamac
