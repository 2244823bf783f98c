/*
 * Checks how the processor writes its two pan values into a host's memory block and reads them
 * back. Hand-made states come from settings(), which puts an attribute list into the wrapping that
 * wrapped() builds, and restore() feeds them to a processor. processorAtQuarters() supplies a
 * processor whose values are off the defaults, so that a value left alone can be told from one set
 * back. Each test builds its own processors, so nothing carries over between tests.
 */
#include "SwaylaAudioProcessor.h"
#include "WrappedXml.h"

#include <gtest/gtest.h>

namespace velmora::test
{

using swaylamac::SwaylaAudioProcessor;

namespace
{
    juce::MemoryBlock stateOf (SwaylaAudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }

    /** The bytes as a readable text: the eight bytes of the wrapping in
        hexadecimal, then the rest as it is.
    */
    std::string readable (const juce::MemoryBlock& bytes)
    {
        // A block shorter than the wrapping is shown wholly in hexadecimal: with 3 bytes the head
        // is 3 and the loop below does not run.
        const auto head = juce::jmin ((size_t) 8, bytes.getSize());
        auto text = juce::String::toHexString (bytes.getData(), (int) head) + " | ";

        // A zero byte is spelled out because a null character would end the text. The cast through
        // uint8 keeps bytes above 127 from turning negative where char is signed.
        for (size_t i = head; i < bytes.getSize(); ++i)
            text << (bytes[i] == 0 ? juce::String ("\\0") : juce::String::charToString ((juce::juce_wchar) (juce::uint8) bytes[i]));

        return text.toStdString();
    }

    // The attributes go in unescaped, so they must already be valid XML. The header and the single
    // space after it count too, as the first test compares whole states.
    juce::MemoryBlock settings (const juce::String& attributes)
    {
        return wrapped (("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <SwaylaSETTINGS " + attributes + "/>").toStdString());
    }

    void restore (SwaylaAudioProcessor& processor, const juce::MemoryBlock& state)
    {
        processor.setStateInformation (state.getData(), (int) state.getSize());
    }

    /** A processor whose values are 0.25 and 0.75. */
    std::unique_ptr<SwaylaAudioProcessor> processorAtQuarters()
    {
        auto processor = std::make_unique<SwaylaAudioProcessor>();
        // Quarters are exact in both float and double, so the tests can compare the restored
        // doubles with EXPECT_EQ.
        processor->getParameterAt (SwaylaAudioProcessor::panDelayIndex).setValue (0.25f);
        processor->getParameterAt (SwaylaAudioProcessor::panDepthIndex).setValue (0.75f);
        return processor;
    }
}

TEST (SwaylaMacState, IsTheSettingsElementInJucesXmlWrapping)
{
    SwaylaAudioProcessor processor;
    EXPECT_EQ (readable (stateOf (processor)), readable (settings ("panDelay=\"0.5\" panDepth=\"0.0\"")));

    const auto moved = processorAtQuarters();
    EXPECT_EQ (readable (stateOf (*moved)), readable (settings ("panDelay=\"0.25\" panDepth=\"0.75\"")));
}

TEST (SwaylaMacState, RestoresBothValuesExactlyInAFreshInstance)
{
    SwaylaAudioProcessor source;
    // Neither value is exact in binary, so this catches a state text with too few digits, which
    // quarters would not.
    source.getParameterAt (SwaylaAudioProcessor::panDelayIndex).setValue (0.8134f);
    source.getParameterAt (SwaylaAudioProcessor::panDepthIndex).setValue (0.0421f);

    SwaylaAudioProcessor restored;
    restore (restored, stateOf (source));

    // JUCE's XML text of a double keeps 16 or 17 significant digits, so the
    // double may come back a unit in the last place away; what hosts see of
    // it, the single-precision value, comes back exactly.
    EXPECT_DOUBLE_EQ (restored.getPanDelay(), source.getPanDelay());
    // EXPECT_DOUBLE_EQ accepts a distance of up to four units in the last place; the loop below
    // accepts none between the floats.
    EXPECT_DOUBLE_EQ (restored.getPanDepth(), source.getPanDepth());

    for (auto index : { SwaylaAudioProcessor::panDelayIndex, SwaylaAudioProcessor::panDepthIndex })
        EXPECT_EQ (restored.getParameterAt (index).getValue(), source.getParameterAt (index).getValue());
}

TEST (SwaylaMacState, AnythingButItsOwnElementChangesNothing)
{
    const char garbage[] = "not a saved state at all";
    const auto full = settings ("panDelay=\"0.1\" panDepth=\"0.2\"");

    struct Case { const char* what; juce::MemoryBlock bytes; };
    // The frame state needs its explicit length of 10 because it holds zero bytes. Cutting 12
    // bytes takes the closing zero and the 11 characters from "pth=" on, while the length field
    // still promises the full text.
    const Case cases[] = {
        { "another tag",           wrapped ("<OtherSETTINGS panDelay=\"0.1\" panDepth=\"0.2\"/>") },
        { "a frame state",         juce::MemoryBlock ("\x01\x06Swayla\x00\x00", 10) },
        { "garbage",               juce::MemoryBlock (garbage, sizeof (garbage)) },
        { "nothing",               juce::MemoryBlock() },
        { "a truncated element",   juce::MemoryBlock (full.getData(), full.getSize() - 12) },
        { "the wrapping alone",    juce::MemoryBlock (full.getData(), 8) },
        { "text that is no XML",   wrapped ("SwaylaSETTINGS panDelay=0.1") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto processor = processorAtQuarters();
        restore (*processor, c.bytes);
        EXPECT_EQ (processor->getPanDelay(), 0.25);
        EXPECT_EQ (processor->getPanDepth(), 0.75);
    }

    auto processor = processorAtQuarters();
    processor->setStateInformation (nullptr, 0);
    EXPECT_EQ (processor->getPanDelay(), 0.25);
}

TEST (SwaylaMacState, AMissingAttributeKeepsItsValueAndOthersAreLimited)
{
    struct Case { const char* attributes; double delay, depth; };
    // Finite numbers are limited to 0..1, so 7.0 and 1e308 give 1.0 and -2 gives 0.0. NaN and the
    // infinities leave the old value instead. The attributes are judged separately: a NaN delay
    // does not keep a depth of 0.5 from being taken.
    const Case cases[] = {
        { "panDepth=\"0.5\"",                     0.25, 0.5 },
        { "panDelay=\"0.125\"",                   0.125, 0.75 },
        { "",                                     0.25, 0.75 },
        { "panDelay=\"7.0\" panDepth=\"-2\"",     1.0, 0.0 },
        { "panDelay=\"nan\" panDepth=\"0.5\"",    0.25, 0.5 },
        { "panDelay=\"inf\" panDepth=\"-inf\"",   0.25, 0.75 },
        { "panDelay=\"0.3\" panDepth=\"NaN\"",    0.3, 0.75 },
        { "panDelay=\"1e308\" panDepth=\"1e-9\"", 1.0, 1.0e-9 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attributes);
        auto processor = processorAtQuarters();
        restore (*processor, settings (c.attributes));
        // The comparison is exact, so 0.3 must come back as the double 0.3; a detour through float
        // would fail here.
        EXPECT_EQ (processor->getPanDelay(), c.delay);
        EXPECT_EQ (processor->getPanDepth(), c.depth);
    }
}

TEST (SwaylaMacState, ARestoreDoesNotNotifyTheHost)
{
    struct Listener final : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override    { ++changes; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override  { ++changes; }
        int changes = 0;
    } listener;

    SwaylaAudioProcessor processor;
    processor.addListener (&listener);
    restore (processor, settings ("panDelay=\"0.9\" panDepth=\"0.1\""));
    processor.removeListener (&listener);

    // Without this check a state that was simply ignored would also give a count of zero.
    EXPECT_EQ (processor.getPanDelay(), 0.9);
    EXPECT_EQ (listener.changes, 0);
}

} // namespace velmora::test
