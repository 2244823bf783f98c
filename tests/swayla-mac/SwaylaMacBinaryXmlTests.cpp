#include "BinaryXml.h"
#include "SwaylaAudioProcessor.h"
#include "WrappedXml.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace velmora::test
{

using swaylamac::SwaylaAudioProcessor;

namespace
{
    /** Bytes that end where readable memory ends: the page after them is
        closed, so that reading one byte past their end faults at once,
        in any build.
    */
    class BytesBeforeAClosedPage
    {
    public:
        explicit BytesBeforeAClosedPage (const juce::MemoryBlock& bytes)
            : pageSize ((size_t) sysconf (_SC_PAGESIZE)),
              mapping (mmap (nullptr, 2 * pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))
        {
            jassert (bytes.getSize() <= pageSize && mapping != MAP_FAILED);
            mprotect (static_cast<char*> (mapping) + pageSize, pageSize, PROT_NONE);
            start = static_cast<char*> (mapping) + pageSize - bytes.getSize();
            std::memcpy (start, bytes.getData(), bytes.getSize());
            size = (int) bytes.getSize();
        }

        ~BytesBeforeAClosedPage()      { munmap (mapping, 2 * pageSize); }

        const void* data() const       { return start; }
        int numBytes() const           { return size; }

    private:
        const size_t pageSize;
        void* const mapping;
        char* start = nullptr;
        int size = 0;
    };

    juce::MemoryBlock fromHex (const char* hex)
    {
        juce::MemoryBlock bytes;
        bytes.loadFromHexString (hex);
        return bytes;
    }
}

// RFC 3629: whole sequences of their shortest form, no surrogates, nothing
// past U+10FFFF.
TEST (SwaylaMacBinaryXml, TakesUtf8AsTheStandardHasIt)
{
    struct Case { const char* what; std::string bytes; bool valid; };
    const Case cases[] = {
        { "nothing",                                "",                                true },
        { "ASCII",                                  "<SwaylaSETTINGS/>",               true },
        { "a zero byte",                            std::string ("a\0b", 3),           true },
        { "two bytes, U+00E9",                      "\xc3\xa9",                        true },
        { "three bytes, U+20AC",                    "\xe2\x82\xac",                    true },
        { "four bytes, U+1F600",                    "\xf0\x9f\x98\x80",                true },
        { "the first of three bytes, U+0800",       "\xe0\xa0\x80",                    true },
        { "the last code point, U+10FFFF",          "\xf4\x8f\xbf\xbf",                true },
        { "the last before the surrogates",         "\xed\x9f\xbf",                    true },
        { "a continuation byte alone",              "\x80",                            false },
        { "an overlong two-byte form",              "\xc0\xaf",                        false },
        { "an overlong two-byte lead",              "\xc1\xbf",                        false },
        { "an overlong three-byte form",            "\xe0\x9f\xbf",                    false },
        { "an overlong four-byte form",             "\xf0\x8f\xbf\xbf",                false },
        { "a surrogate",                            "\xed\xa0\x80",                    false },
        { "past U+10FFFF",                          "\xf4\x90\x80\x80",                false },
        { "a lead byte F5",                         "\xf5\x80\x80\x80",                false },
        { "the byte FF",                            "\xff",                            false },
        { "FF then three more",                     "\xff\x41\x41\x41",                false },
        { "a two-byte lead at the end",             "ab\xc3",                          false },
        { "a four-byte sequence cut after three",   "\xf0\x9f\x98",                    false },
        { "a lead byte then ASCII",                 "\xe2\x41\x41",                    false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (swaylamac::isValidUtf8 (c.bytes.data(), c.bytes.size()), c.valid) << c.what;
}

// JUCE's XML parser steps over up to three bytes after an invalid lead
// byte, past the end of the text it was given. A state whose text is not
// UTF-8 is refused whole: nothing changes, even where JUCE would have found an
// element. The host's bytes end where readable memory ends, so the check
// itself must read none past them.
TEST (SwaylaMacBinaryXml, AStateWhoseTextIsNotUtf8ChangesNothing)
{
    // Without its zero byte: the text runs to the end of the data.
    auto cutAtTheEnd = wrapped ("<SwaylaSETTINGS panDelay=\"0.125\" panDepth=\"0.5\"/>\xe2\x82");
    cutAtTheEnd.setSize (cutAtTheEnd.getSize() - 1);

    struct Case { const char* what; juce::MemoryBlock bytes; };
    const Case cases[] = {
        { "the fuzz input: FF bytes in a value, one at the end",
          fromHex ("56433221223f3e203c537761796c6153455454494e47532070616e44656c61793d223036ffffff4332ffffff3eff") },
        { "an element that parses once FF has taken three bytes",
          wrapped ("<SwaylaSETTINGS panDelay=\"0.125\" panDepth=\"0.5\" x=\"\xff" "abc\"/>") },
        { "a surrogate in an attribute",
          wrapped ("<SwaylaSETTINGS panDelay=\"0.125\" panDepth=\"0.5\" x=\"\xed\xa0\x80\"/>") },
        { "a two-byte lead before the zero byte",
          wrapped ("<SwaylaSETTINGS panDelay=\"0.125\" panDepth=\"0.5\"/>\xc3") },
        { "a three-byte sequence cut by the end of the data",
          cutAtTheEnd },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SwaylaAudioProcessor processor;
        processor.getParameterAt (SwaylaAudioProcessor::panDelayIndex).setValue (0.25f);
        processor.getParameterAt (SwaylaAudioProcessor::panDepthIndex).setValue (0.75f);

        const BytesBeforeAClosedPage state (c.bytes);
        processor.setStateInformation (state.data(), state.numBytes());

        EXPECT_EQ (processor.getPanDelay(), 0.25);
        EXPECT_EQ (processor.getPanDepth(), 0.75);
    }
}

// Refused is only what is not UTF-8: text in any script is read, also when
// it runs to the end of the data, without a zero byte and with a length
// that claims more than there is.
TEST (SwaylaMacBinaryXml, ValidTextIsReadUpToTheEndOfTheData)
{
    const auto multilingual = wrapped ("<SwaylaSETTINGS panDelay=\"0.125\" panDepth=\"0.5\" note=\"é € 😀\"/>");

    auto unterminated = multilingual;
    unterminated.setSize (unterminated.getSize() - 1);
    unterminated[4] = 0x7f;

    for (const juce::MemoryBlock* bytes : { &multilingual, (const juce::MemoryBlock*) &unterminated })
    {
        SwaylaAudioProcessor processor;
        const BytesBeforeAClosedPage state (*bytes);
        processor.setStateInformation (state.data(), state.numBytes());

        EXPECT_EQ (processor.getPanDelay(), 0.125);
        EXPECT_EQ (processor.getPanDepth(), 0.5);

        const auto element = swaylamac::xmlFromBinary (state.data(), state.numBytes());
        ASSERT_NE (element, nullptr);
        EXPECT_EQ (element->getStringAttribute ("note"), juce::String (juce::CharPointer_UTF8 ("\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80")));
    }
}

} // namespace velmora::test
