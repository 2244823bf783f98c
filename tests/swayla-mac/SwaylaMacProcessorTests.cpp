/*
 * Checks what a host sees of the panner apart from its sound: identity, program, bus layouts and
 * the two parameters. The tests construct their own processors and never prepare them or send
 * audio, so the answers must hold straight after construction. Parameter values go in through the
 * parameter objects or through JUCE's index-based calls, and are read back both there and from
 * getPanDelay and getPanDepth, which shows that the two routes reach the same stored value.
 */
#include "SwaylaAudioProcessor.h"

#include "support/HostDriver.h"

#include <gtest/gtest.h>

namespace velmora::test
{

using swaylamac::SwaylaAudioProcessor;

TEST (SwaylaMacProcessor, AnswersAsTheEarlierPanner)
{
    SwaylaAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Swayla");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    // An index outside the single program is accepted without effect: the current program stays 0.
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getBypassParameter(), nullptr);

    // Its processing is in single precision only.
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());

    // These are the layouts a new processor starts with, before a host has asked for any.
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::mono());
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
}

TEST (SwaylaMacProcessor, ItsProgramIsNamedOnlyForAVst3Host)
{
    // A VST3 host's program list needs a name; every other format keeps the
    // empty one.
    using Wrapper = juce::AudioProcessor::WrapperType;
    const std::pair<Wrapper, const char*> cases[] = {
        { juce::AudioProcessor::wrapperType_VST3, "Default" },
        { juce::AudioProcessor::wrapperType_VST, "" },
        { juce::AudioProcessor::wrapperType_AudioUnit, "" },
        { juce::AudioProcessor::wrapperType_AAX, "" },
        { juce::AudioProcessor::wrapperType_Undefined, "" },
    };

    for (const auto& [wrapper, name] : cases)
    {
        // JUCE's constructor takes the wrapper type from this setting, so it must come before the
        // processor is made. It is put back to undefined straight afterwards, so that processors
        // made later do not inherit it.
        juce::AudioProcessor::setTypeOfNextNewPlugin (wrapper);
        SwaylaAudioProcessor processor;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

        // Stops here if the type was not taken up, as the name check below would then be testing
        // another format.
        ASSERT_EQ (processor.wrapperType, wrapper);
        EXPECT_EQ (processor.getProgramName (0), name) << processor.getWrapperTypeDescription (wrapper);
    }
}

TEST (SwaylaMacProcessor, TakesAMonoInputIntoAStereoOutputOnly)
{
    SwaylaAudioProcessor processor;
    const auto mono = juce::AudioChannelSet::mono(), stereo = juce::AudioChannelSet::stereo();

    struct Case { juce::AudioChannelSet in, out; bool accepted; };
    const Case cases[] = {
        { mono,   stereo, true },
        { stereo, stereo, false },
        { mono,   mono,   false },
        { mono,   juce::AudioChannelSet::createLCR(), false },
        { juce::AudioChannelSet::disabled(), stereo, false },
    };

    // This asks about a layout without applying it, so one processor can serve all the cases and
    // none affects the next.
    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (mainBuses (c.in, c.out)), c.accepted)
            << c.in.getDescription() << " into " << c.out.getDescription();
}

//==============================================================================
TEST (SwaylaMacParameters, AreTheTwoIndexBasedValues)
{
    SwaylaAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    // An assertion that ends the test, because the loop below indexes both entries.
    ASSERT_EQ (parameters.size(), 2);

    struct Row { const char* name; float value; const char* text; };
    const Row rows[] = { { "Pan Delay", 0.5f, "0.5" }, { "Pan Depth", 0.0f, "0" } };

    for (int i = 0; i < 2; ++i)
    {
        auto* p = parameters[i];
        SCOPED_TRACE (rows[i].name);
        EXPECT_EQ (p->getParameterIndex(), i);
        EXPECT_EQ (p->getName (100), rows[i].name);
        // The name is cut to four characters and the space counts as one of them, so both
        // parameters give the same text.
        EXPECT_EQ (p->getName (4), "Pan ");
        EXPECT_EQ (p->getLabel(), "");
        EXPECT_EQ (p->getValue(), rows[i].value);
        EXPECT_EQ (p->getCurrentValueAsText(), rows[i].text);
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_FALSE (p->isDiscrete());
        EXPECT_FALSE (p->isBoolean());
        EXPECT_FALSE (p->isMetaParameter());
        EXPECT_FALSE (p->isOrientationInverted());
        EXPECT_EQ (p->getCategory(), juce::AudioProcessorParameter::genericParameter);
        // JUCE's default step count goes with isDiscrete being false: the parameter is continuous.
        EXPECT_EQ (p->getNumSteps(), juce::AudioProcessor::getDefaultNumParameterSteps());

        // No ID of its own: JUCE gives hosts the index-based IDs.
        EXPECT_EQ (dynamic_cast<juce::AudioProcessorParameterWithID*> (p), nullptr);
    }

    // Addresses are compared, not values: the named indices must lead to the very objects in the
    // host's list, in the same order.
    EXPECT_EQ (&processor.getParameterAt (SwaylaAudioProcessor::panDelayIndex), parameters[0]);
    EXPECT_EQ (&processor.getParameterAt (SwaylaAudioProcessor::panDepthIndex), parameters[1]);
}

// The default follows the current value, so after a change to 0.3 the default is 0.3 too, and
// going back to the default changes nothing.
TEST (SwaylaMacParameters, TheDefaultIsWhateverTheParameterHolds)
{
    SwaylaAudioProcessor processor;
    auto& delay = processor.getParameterAt (SwaylaAudioProcessor::panDelayIndex);

    EXPECT_EQ (delay.getDefaultValue(), 0.5f);
    delay.setValue (0.3f);
    EXPECT_EQ (delay.getDefaultValue(), 0.3f);
    // The value is held in float precision. 0.3f widened to double differs from the literal 0.3,
    // so the expected value is cast the same way.
    EXPECT_EQ (processor.getPanDelay(), (double) 0.3f);
}

TEST (SwaylaMacParameters, TextIsTheValueAsJucesDefaultNumberText)
{
    SwaylaAudioProcessor processor;
    auto& depth = processor.getParameterAt (SwaylaAudioProcessor::panDepthIndex);

    struct Case { float value; const char* text; };
    const Case cases[] = { { 0.25f, "0.25" }, { 1.0f, "1" }, { 0.013f, "0.013" }, { 0.503f, "0.503" }, { 0.0f, "0" } };

    for (const auto& c : cases)
    {
        depth.setValue (c.value);
        EXPECT_EQ (depth.getCurrentValueAsText(), c.text);
        EXPECT_EQ (depth.getText (depth.getValue(), 100), c.text);
    }

    // The text of a value other than the one held, as a host asks for an
    // automation lane or a tooltip: the same texts.
    depth.setValue (0.5f);

    for (const auto& c : cases)
        EXPECT_EQ (depth.getText (c.value, 100), juce::String (c.text)) << c.value;

    // Asking for the texts of other values must leave the held 0.5 untouched.
    EXPECT_EQ (depth.getCurrentValueAsText(), "0.5");

    // A text cut to a length, and a value from a typed text.
    EXPECT_EQ (depth.getText (0.75f, 100), "0.75");
    // The text is cut, not rounded: "0.75" at three characters is "0.7", not "0.8".
    EXPECT_EQ (depth.getText (0.75f, 3), "0.7");
    EXPECT_EQ (depth.getValueForText ("0.4"), 0.4f);
    // A typed number beyond the range is limited to it, so 3 becomes 1.
    EXPECT_EQ (depth.getValueForText ("3"), 1.0f);
}

TEST (SwaylaMacParameters, ValuesFromTheHostAreLimitedToTheirRange)
{
    struct Case { float set; double stored; };
    const auto nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Finite values outside 0 to 1 go to the nearer end, but infinities are not treated as very
    // large numbers: they are ignored, as NaN is.
    const Case cases[] = {
        { 0.37f, (double) 0.37f },
        { 7.0f,  1.0 },
        { -3.0f, 0.0 },
        { inf,   0.25 },        // no number: the value it held
        { -inf,  0.25 },
        { nan,   0.25 },
        { 1.0f,  1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.set);
        SwaylaAudioProcessor processor;
        // 0.25 is neither a limit nor either parameter's default of 0.5 or 0, so finding it
        // afterwards proves that the old value was kept. It is also exact in float, so it compares
        // equal to the double 0.25.
        processor.getParameterAt (SwaylaAudioProcessor::panDelayIndex).setValue (0.25f);
        processor.getParameterAt (SwaylaAudioProcessor::panDepthIndex).setValue (0.25f);

        processor.getParameterAt (SwaylaAudioProcessor::panDelayIndex).setValue (c.set);
        processor.getParameterAt (SwaylaAudioProcessor::panDepthIndex).setValue (c.set);

        EXPECT_EQ (processor.getPanDelay(), c.stored);
        EXPECT_EQ (processor.getPanDepth(), c.stored);
    }
}

// JUCE marks the index-based calls deprecated; the warning is silenced for this test alone and
// restored after it.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

TEST (SwaylaMacParameters, JucesIndexBasedCallsAnswerAsTheEditionsOwnDid)
{
    SwaylaAudioProcessor processor;

    EXPECT_EQ (processor.getNumParameters(), 2);
    EXPECT_EQ (processor.getParameterName (0), "Pan Delay");
    EXPECT_EQ (processor.getParameterName (1), "Pan Depth");
    EXPECT_EQ (processor.getParameterLabel (0), "");
    EXPECT_EQ (processor.getParameter (0), 0.5f);
    EXPECT_EQ (processor.getParameterText (0), "0.5");
    EXPECT_TRUE (processor.isParameterAutomatable (1));

    processor.setParameter (1, 0.75f);
    EXPECT_EQ (processor.getPanDepth(), 0.75);
    EXPECT_EQ (processor.getParameter (1), 0.75f);
    // The default moves with the value through this route as well.
    EXPECT_EQ (processor.getParameterDefaultValue (1), 0.75f);
    EXPECT_EQ (processor.getParameterText (1), "0.75");

    // What the editor uses: the value is taken and the host is told.
    struct Listener final : juce::AudioProcessorListener
    {
        // Records index and value in order of arrival, so the test can check how many
        // notifications came as well as what they said.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override    { changes.add ({ index, value }); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        juce::Array<std::pair<int, float>> changes;
    } listener;

    processor.addListener (&listener);
    processor.setParameterNotifyingHost (0, 0.2f);
    // The listener is declared after the processor and so is destroyed first; removing it here
    // keeps the processor from holding a pointer to a dead object.
    processor.removeListener (&listener);

    EXPECT_EQ (processor.getPanDelay(), (double) 0.2f);
    // One call must give exactly one notification, and the size is asserted before the first entry
    // is read.
    ASSERT_EQ (listener.changes.size(), 1);
    EXPECT_EQ (listener.changes[0], (std::pair<int, float> { 0, 0.2f }));
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

} // namespace velmora::test
