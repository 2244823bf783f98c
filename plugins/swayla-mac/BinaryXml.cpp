#include "BinaryXml.h"

namespace swaylamac
{

namespace
{
    // The first four bytes of what copyXmlToBinary writes ("VC2!"), little-endian.
    constexpr juce::uint32 binaryXmlMagic = 0x21324356;
    constexpr int headerSize = 8;

    bool isContinuation (unsigned char byte) noexcept
    {
        return (byte & 0xc0) == 0x80;
    }
}

bool isValidUtf8 (const char* bytes, size_t numBytes) noexcept
{
    const auto* p = reinterpret_cast<const unsigned char*> (bytes);
    const auto* end = p + numBytes;

    while (p < end)
    {
        const auto lead = *p;

        if (lead < 0x80)
        {
            ++p;
            continue;
        }

        // The length of the sequence and the range of its second byte, which
        // rules out overlong forms, surrogates and code points past U+10FFFF.
        size_t length = 0;
        unsigned char secondMin = 0x80, secondMax = 0xbf;

        if (lead >= 0xc2 && lead <= 0xdf)       { length = 2; }
        else if (lead == 0xe0)                  { length = 3; secondMin = 0xa0; }
        else if (lead >= 0xe1 && lead <= 0xec)  { length = 3; }
        else if (lead == 0xed)                  { length = 3; secondMax = 0x9f; }
        else if (lead >= 0xee && lead <= 0xef)  { length = 3; }
        else if (lead == 0xf0)                  { length = 4; secondMin = 0x90; }
        else if (lead >= 0xf1 && lead <= 0xf3)  { length = 4; }
        else if (lead == 0xf4)                  { length = 4; secondMax = 0x8f; }
        else                                    { return false; }

        if ((size_t) (end - p) < length || p[1] < secondMin || p[1] > secondMax)
            return false;

        for (size_t i = 2; i < length; ++i)
            if (! isContinuation (p[i]))
                return false;

        p += length;
    }

    return true;
}

std::unique_ptr<juce::XmlElement> xmlFromBinary (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerSize || juce::ByteOrder::littleEndianInt (data) != binaryXmlMagic)
        return {};

    const auto statedLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (statedLength <= 0)
        return {};

    const auto* text = static_cast<const char*> (data) + headerSize;
    const auto length = (size_t) juce::jmin (sizeInBytes - headerSize, statedLength);

    if (! isValidUtf8 (text, length))
        return {};

    // Whole sequences, so the string ends exactly at the last byte (or at a
    // zero byte before it, as JUCE's does).
    return juce::parseXML (juce::String (juce::CharPointer_UTF8 (text), juce::CharPointer_UTF8 (text + length)));
}

} // namespace swaylamac
