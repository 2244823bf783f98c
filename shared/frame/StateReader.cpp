#include "StateReader.h"
#include "ParameterNodes.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace velmora
{

namespace
{
    // The value kinds of juce::var's stream format.
    enum Marker : juce::uint8
    {
        intMarker       = 1,
        boolTrueMarker  = 2,
        boolFalseMarker = 3,
        doubleMarker    = 4,
        stringMarker    = 5,
        int64Marker     = 6,
        arrayMarker     = 7,
        binaryMarker    = 8
    };

    // The fewest bytes each element can take, so that a count can be checked
    // against what is left before a single element is read.
    constexpr std::size_t minTreeBytes = 4;        // one-character type, NUL, two zero counts
    constexpr std::size_t minPropertyBytes = 3;    // one-character name, NUL, a void value
    constexpr std::size_t minElementBytes = 1;     // a void value

    /** Well-formed UTF-8 as JUCE writes it: shortest forms, nothing above
        U+10FFFF, no NUL. Surrogate code points are accepted, since a
        juce::String can hold and write them.
    */
    bool isWellFormedUtf8 (const juce::uint8* text, std::size_t numBytes) noexcept
    {
        for (std::size_t i = 0; i < numBytes;)
        {
            const auto lead = text[i];

            if (lead == 0)
                return false;

            if (lead < 0x80)
            {
                ++i;
                continue;
            }

            std::size_t numTrailing = 0;
            juce::uint8 low = 0x80, high = 0xbf;    // the allowed range of the first trailing byte

            if (lead >= 0xc2 && lead <= 0xdf)        numTrailing = 1;
            else if (lead == 0xe0)                  { numTrailing = 2; low = 0xa0; }
            else if (lead >= 0xe1 && lead <= 0xef)   numTrailing = 2;
            else if (lead == 0xf0)                  { numTrailing = 3; low = 0x90; }
            else if (lead >= 0xf1 && lead <= 0xf3)   numTrailing = 3;
            else if (lead == 0xf4)                  { numTrailing = 3; high = 0x8f; }
            else                                     return false;

            if (numBytes - i - 1 < numTrailing)
                return false;

            if (text[i + 1] < low || text[i + 1] > high)
                return false;

            for (std::size_t k = 2; k <= numTrailing; ++k)
                if ((text[i + k] & 0xc0) != 0x80)
                    return false;

            i += numTrailing + 1;
        }

        return true;
    }

    //==============================================================================
    /** One pass over the bytes. Every read checks what is left first; a
        failed check ends the whole read.
    */
    class Parser final
    {
    public:
        Parser (const juce::uint8* data, std::size_t numBytes, const StateReaderLimits& l) noexcept
            : position (data), end (data + numBytes), limits (l), namesLeft (l.maxTreesAndProperties)
        {
        }

        std::optional<juce::ValueTree> readRoot()
        {
            if (! spendNames (1))
                return {};

            return readTree (1);
        }

    private:
        std::size_t remaining() const noexcept    { return (std::size_t) (end - position); }

        bool spendNames (std::size_t count) noexcept
        {
            if (count > (std::size_t) juce::jmax (0, namesLeft))
                return false;

            namesLeft -= (int) count;
            return true;
        }

        bool readByte (juce::uint8& result) noexcept
        {
            if (remaining() < 1)
                return false;

            result = *position++;
            return true;
        }

        /** A count or length written by OutputStream::writeCompressedInt: a
            size byte, then that many little-endian bytes. A sign bit, more than
            four bytes or a value beyond INT_MAX never describes a count JUCE
            writes (JUCE's own reader would negate or wrap such a value).
        */
        bool readCount (std::size_t& result) noexcept
        {
            juce::uint8 sizeByte = 0;

            if (! readByte (sizeByte))
                return false;

            const auto isNegative = (sizeByte & 0x80) != 0;
            const auto numBytes = (std::size_t) (sizeByte & 0x7f);

            if (isNegative || numBytes > 4 || remaining() < numBytes)
                return false;

            juce::uint32 value = 0;

            for (std::size_t i = 0; i < numBytes; ++i)
                value |= (juce::uint32) position[i] << (8 * i);

            position += numBytes;

            if (value > (juce::uint32) std::numeric_limits<int>::max())
                return false;

            result = value;
            return true;
        }

        /** A type or property name: non-empty UTF-8 ending in a NUL within the
            data (JUCE would run on to the end, or misread an empty name).
        */
        bool readName (juce::String& result)
        {
            const auto* terminator = static_cast<const juce::uint8*> (std::memchr (position, 0, remaining()));

            if (terminator == nullptr || terminator == position)
                return false;

            const auto length = (std::size_t) (terminator - position);

            if (! isWellFormedUtf8 (position, length))
                return false;

            result = juce::String::fromUTF8 (reinterpret_cast<const char*> (position), (int) length);
            position = terminator + 1;
            return true;
        }

        std::optional<juce::ValueTree> readTree (int depth)
        {
            if (depth > limits.maxDepth)
                return {};

            juce::String type;
            std::size_t numProperties = 0, numChildren = 0;

            if (! readName (type) || ! readCount (numProperties)
                 || numProperties > remaining() / minPropertyBytes || ! spendNames (numProperties))
                return {};

            juce::ValueTree tree { juce::Identifier (type) };

            for (std::size_t i = 0; i < numProperties; ++i)
            {
                juce::String name;
                juce::var value;

                if (! readName (name) || ! readValue (value, depth))
                    return {};

                // JUCE never writes a name twice; its reader would compare the
                // two values, which for some kinds (two empty binary blocks, a
                // string against NaN in arrays) is undefined behaviour.
                const juce::Identifier propertyName (name);

                if (tree.hasProperty (propertyName))
                    return {};

                tree.setProperty (propertyName, std::move (value), nullptr);
            }

            if (! readCount (numChildren) || numChildren > remaining() / minTreeBytes || ! spendNames (numChildren))
                return {};

            for (std::size_t i = 0; i < numChildren; ++i)
            {
                auto child = readTree (depth + 1);

                if (! child.has_value())
                    return {};

                tree.appendChild (*child, nullptr);
            }

            return tree;
        }

        /** A var as var::writeToStream writes it: its length (kind byte plus
            payload), the kind, the payload. The fixed-size kinds must carry
            exactly their size; a kind this reader does not know (including
            JUCE's "undefined") is skipped by its length and read as void, as
            var::readFromStream does.
        */
        bool readValue (juce::var& result, int depth)
        {
            std::size_t numBytes = 0;

            if (! readCount (numBytes) || numBytes > remaining())
                return false;

            if (numBytes == 0)
            {
                result = juce::var();
                return true;
            }

            const auto marker = *position++;
            const auto* payload = position;
            const auto payloadSize = numBytes - 1;
            position += payloadSize;

            switch (marker)
            {
                case intMarker:
                    if (payloadSize != 4)
                        return false;

                    result = (int) juce::ByteOrder::littleEndianInt (payload);
                    return true;

                case int64Marker:
                    if (payloadSize != 8)
                        return false;

                    result = (juce::int64) juce::ByteOrder::littleEndianInt64 (payload);
                    return true;

                case doubleMarker:
                {
                    if (payloadSize != 8)
                        return false;

                    const auto bits = juce::ByteOrder::littleEndianInt64 (payload);
                    double value;
                    std::memcpy (&value, &bits, sizeof (value));
                    result = value;
                    return true;
                }

                case boolTrueMarker:
                case boolFalseMarker:
                    if (payloadSize != 0)
                        return false;

                    result = (marker == boolTrueMarker);
                    return true;

                case stringMarker:
                {
                    // The writer always includes the terminating NUL.
                    if (payloadSize == 0 || payload[payloadSize - 1] != 0
                         || ! isWellFormedUtf8 (payload, payloadSize - 1))
                        return false;

                    result = juce::String::fromUTF8 (reinterpret_cast<const char*> (payload), (int) payloadSize - 1);
                    return true;
                }

                case binaryMarker:
                    result = juce::MemoryBlock (payload, payloadSize);
                    return true;

                case arrayMarker:
                    return readArray (result, payload, payloadSize, depth + 1);

                default:
                    result = juce::var();
                    return true;
            }
        }

        /** An array's elements must fill its payload exactly. */
        bool readArray (juce::var& result, const juce::uint8* payload, std::size_t payloadSize, int depth)
        {
            if (depth > limits.maxDepth)
                return false;

            const auto* const outerPosition = position;
            const auto* const outerEnd = end;
            position = payload;
            end = payload + payloadSize;

            juce::Array<juce::var> elements;
            std::size_t numElements = 0;

            if (! readCount (numElements) || numElements > remaining() / minElementBytes)
                return false;

            elements.ensureStorageAllocated ((int) numElements);

            for (std::size_t i = 0; i < numElements; ++i)
            {
                juce::var element;

                if (! readValue (element, depth))
                    return false;

                elements.add (std::move (element));
            }

            if (position != end)
                return false;

            position = outerPosition;
            end = outerEnd;
            result = juce::var (std::move (elements));
            return true;
        }

        const juce::uint8* position;
        const juce::uint8* end;
        const StateReaderLimits limits;
        int namesLeft;
    };

    //==============================================================================
    /** The value as a double, when it is a finite number (as JUCE converts the
        numeric kinds); nothing for anything else.
    */
    std::optional<double> finiteNumber (const juce::var& value)
    {
        if (! (value.isDouble() || value.isInt() || value.isInt64() || value.isBool()))
            return {};

        const auto number = static_cast<double> (value);

        if (! std::isfinite (number))
            return {};

        return number;
    }
}

//==============================================================================
std::optional<juce::ValueTree> readStateTree (const void* data, std::size_t numBytes, const StateReaderLimits& limits)
{
    if (data == nullptr || numBytes == 0)
        return {};

    return Parser (static_cast<const juce::uint8*> (data), juce::jmin (numBytes, limits.maxBytes), limits).readRoot();
}

void screenParameterValues (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters)
{
    static const juce::Identifier idKey ("id"), valueKey ("value");

    for (auto child : state)
    {
        if (! child.hasProperty (idKey))
            continue;

        const auto id = child.getProperty (idKey);

        // JUCE would turn any other kind into text to look it up (a NaN double
        // on the way converts to int).
        if (! id.isString())
        {
            child.removeProperty (idKey, nullptr);
            continue;
        }

        auto* parameter = parameters.getParameter (id.toString());

        // Without a "value" JUCE sets the default: nothing to screen.
        if (parameter == nullptr || ! child.hasProperty (valueKey))
            continue;

        const auto& range = parameter->getNormalisableRange();

        if (const auto number = finiteNumber (child.getProperty (valueKey)))
        {
            const auto limited = juce::jlimit ((double) range.start, (double) range.end, *number);

            if (limited != *number)
                child.setProperty (valueKey, limited, nullptr);
        }
        else
        {
            child.setProperty (valueKey, (double) currentValueOf (*parameter), nullptr);
        }
    }
}

} // namespace velmora
