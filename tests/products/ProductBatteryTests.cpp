/*
 * Puts each product, created in-process, through the checks a host depends on: identity,
 * parameters, processing, state, bus layouts, editor and release. One suite runs over all built
 * products; the framed one adds checks for those that derive from ProcessorFrame. Shared helpers
 * move and read parameters, so tests can compare whole sets of values. Two tables keyed by product
 * target record where products rightly differ, in bus rule and in what release does, and a product
 * without a row fails the tests that look it up.
 */
#include "support/AudioThreadProbe.h"
#include "support/BuiltProducts.h"
#include "support/HostDriver.h"

#include "ScopioAudioProcessor.h"
#include "dynamics/DynamicsFrame.h"
#include "frame/ProcessorFrame.h"

#include <map>

namespace velmora::test
{

/** What a host may expect of every product of the build, whatever it does
    to the audio. A new product gets these checks by being on the product list.
*/
using ProductBattery = ::testing::TestWithParam<BuiltProduct>;
using FramedProductBattery = ProductBattery;

namespace
{
    // Value conversion, parameter IDs and step counts are used through RangedAudioParameter, so
    // parameters of another kind are left out. The order is the processor's.
    juce::Array<juce::RangedAudioParameter*> rangedParameters (juce::AudioProcessor& processor)
    {
        juce::Array<juce::RangedAudioParameter*> ranged;

        for (auto* p : processor.getParameters())
            if (auto* r = dynamic_cast<juce::RangedAudioParameter*> (p))
                ranged.add (r);

        return ranged;
    }

    /** The parameters with two values only: modes and switches. */
    juce::Array<juce::RangedAudioParameter*> twoValuedParameters (juce::AudioProcessor& processor)
    {
        juce::Array<juce::RangedAudioParameter*> switches;

        for (auto* p : rangedParameters (processor))
            if (p->getNumSteps() == 2)
                switches.add (p);

        return switches;
    }

    /** Every parameter at a different normalised value, falling from near 1 for
        the first to near 0 for the last.
    */
    void spreadParameters (juce::AudioProcessor& processor)
    {
        const auto& parameters = processor.getParameters();

        // Three parameters get 0.75, 0.5 and 0.25. Dividing by the count plus one leaves out 0 and
        // 1, which setAllParameters covers.
        for (int i = 0; i < parameters.size(); ++i)
            parameters[i]->setValueNotifyingHost ((float) (parameters.size() - i) / (float) (parameters.size() + 1));
    }

    // Moves the switches too, so an extreme also turns them all off or all on.
    void setAllParameters (juce::AudioProcessor& processor, float normalised)
    {
        for (auto* p : processor.getParameters())
            p->setValueNotifyingHost (normalised);
    }

    // Normalised values in parameter order; tests compare two of these arrays exactly.
    juce::Array<float> valuesOf (const juce::AudioProcessor& processor)
    {
        juce::Array<float> values;

        for (auto* p : processor.getParameters())
            values.add (p->getValue());

        return values;
    }

    juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }
}

//==============================================================================
TEST_P (ProductBattery, AnswersTheHostAsAnEffectOfItsName)
{
    const auto processor = GetParam().create();

    EXPECT_EQ (processor->getName(), GetParam().name);
    EXPECT_FALSE (processor->acceptsMidi());
    EXPECT_FALSE (processor->producesMidi());
    EXPECT_FALSE (processor->isMidiEffect());
    EXPECT_TRUE (processor->hasEditor());
    EXPECT_GE (processor->getTailLengthSeconds(), 0.0);
    EXPECT_GE (processor->getTotalNumInputChannels(), 1);
    EXPECT_GE (processor->getTotalNumOutputChannels(), 1);
}

TEST_P (ProductBattery, DefaultsSurviveTheHostsNormalisedRoundTrip)
{
    // A host that touches a parameter sets it through its normalised value; a
    // default must survive that exactly, or the product at its defaults no
    // longer sounds as it did.
    const auto processor = GetParam().create();

    for (auto* parameter : rangedParameters (*processor))
    {
        SCOPED_TRACE (parameter->getParameterID());
        // The reference goes through the same conversion as the final reading, so the two can be
        // compared exactly.
        const auto defaultValue = parameter->convertFrom0to1 (parameter->getDefaultValue());

        // Moves the parameter away first, so that setting the default is a real change and not a
        // call that finds the value already there.
        parameter->setValueNotifyingHost (0.37f);
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
        EXPECT_EQ (parameter->convertFrom0to1 (parameter->getValue()), defaultValue);
    }
}

TEST_P (ProductBattery, ProcessBlockNeitherAllocatesNorLocksAfterPrepare)
{
    constexpr int blockSize = 512;

    for (auto doublePrecision : HostDriver::precisionsOf (*GetParam().create()))
    {
        // A new processor for each precision, prepared once: all settings below run on what that
        // single prepare set up.
        const auto processor = GetParam().create();
        auto* dynamics = dynamic_cast<DynamicsFrame*> (processor.get());
        // 512 is the largest block announced; the test then sends blocks of 512, 256 and 0
        // samples.
        ASSERT_TRUE (HostDriver::prepare (*processor, processor->getTotalNumInputChannels(), doublePrecision,
                                          HostDriver::defaultSampleRate, blockSize));

        const auto numChannels = processor->getTotalNumOutputChannels();

        auto runBlocks = [&] (const char* settings)
        {
            SCOPED_TRACE (juce::String (doublePrecision ? "double, " : "float, ") + settings);

            // The argument's value is unused: its type picks the sample type, 0.0 for double and
            // 0.0f for float.
            auto run = [&] (auto sample)
            {
                using Sample = decltype (sample);
                // All buffers are built before the probe exists, since making them allocates. The
                // levels go from quiet to above full scale, so that paths depending on level are
                // taken too.
                auto quiet = makeSine<Sample> (numChannels, blockSize, 0.08, 200.0);
                auto loud = makeSine<Sample> (numChannels, blockSize, 1.3, 8000.0);
                auto shorter = makeSine<Sample> (numChannels, blockSize / 2, 0.3, 3000.0);
                auto empty = juce::AudioBuffer<Sample> (numChannels, 0);

                AudioThreadProbe probe;

                // Full, half and empty blocks alternate, and the full ones come back after the
                // empty one. Processing works in place, so on their second turn they carry what
                // the first left in them.
                for (auto* block : { &quiet, &loud, &shorter, &empty, &loud, &quiet })
                    HostDriver::process (*processor, *block);

                EXPECT_EQ (probe.allocations(), 0u);
                EXPECT_EQ (probe.locks(), 0u);
            };

            if (doublePrecision)
                run (0.0);
            else
                run (0.0f);
        };

        // Parameters are moved between the runs, outside the probe, so only the processor's
        // reaction inside its blocks is counted. Going from minimum to maximum and back makes
        // every parameter jump its full range in both directions.
        runBlocks ("defaults");
        spreadParameters (*processor);
        runBlocks ("every parameter moved");
        setAllParameters (*processor, 0.0f);
        runBlocks ("every parameter at its minimum");
        setAllParameters (*processor, 1.0f);
        runBlocks ("every parameter at its maximum");
        setAllParameters (*processor, 0.0f);
        runBlocks ("back at the minimum");

        // Each mode and switch changes what a block runs: every combination
        // of the two-valued parameters, the others spread.
        const auto switches = twoValuedParameters (*processor);
        // Bounds the loop below: six switches make 64 combinations of six blocks each, and every
        // further switch would double that.
        ASSERT_LE (switches.size(), 6);

        for (int combination = 0; combination < (1 << switches.size()); ++combination)
        {
            // Spreading writes the switches as well, so it has to come before they are set.
            spreadParameters (*processor);
            juce::String settings ("switches");

            for (int i = 0; i < switches.size(); ++i)
            {
                // Bit i of the combination is switch i: combination 5, binary 101, turns on the
                // first and third. The shift binds tighter than the mask.
                const auto on = (combination >> i & 1) != 0;
                switches[i]->setValueNotifyingHost (on ? 1.0f : 0.0f);
                settings << " " << switches[i]->getParameterID() << (on ? " on" : " off");
            }

            runBlocks (settings.toRawUTF8());
        }

        // Comes last because nothing turns these flags off again. Writing is added while
        // automation stays enabled, so the two runs cover reading alone and then writing.
        if (dynamics != nullptr)
        {
            dynamics->automationEnabled = true;
            runBlocks ("dynamics automation read");
            dynamics->automationWrite = true;
            runBlocks ("dynamics automation write");
        }
    }
}

TEST_P (ProductBattery, ProcessingBeforePrepareLeavesTheAudioFinite)
{
    for (auto doublePrecision : HostDriver::precisionsOf (*GetParam().create()))
    {
        SCOPED_TRACE (doublePrecision ? "double" : "float");
        // Goes straight from creation to processing, so the processor has been given no sample
        // rate or block size. Only finite output is asked for, not any particular sound.
        const auto processor = GetParam().create();
        const auto numChannels = processor->getTotalNumOutputChannels();

        if (doublePrecision)
        {
            auto buffer = makeSine<double> (numChannels, 256, 0.5, 1000.0);
            HostDriver::process (*processor, buffer);
            EXPECT_TRUE (allFinite (buffer));
        }
        else
        {
            auto buffer = makeSine<float> (numChannels, 256, 0.5, 1000.0);
            HostDriver::process (*processor, buffer);
            EXPECT_TRUE (allFinite (buffer));
        }
    }
}

TEST_P (ProductBattery, EditorOpensAndPaintsHeadless)
{
    const auto processor = GetParam().create();
    ASSERT_TRUE (HostDriver::prepare (*processor, processor->getTotalNumInputChannels()));

    for (int round = 0; round < 2; ++round)
    {
        // The editor goes at the end of the round; were it still open, the second call would
        // return it instead of building a new one.
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_GT (editor->getWidth(), 0);
        EXPECT_GT (editor->getHeight(), 0);

        // The snapshot paints the editor into an image, so its drawing code runs without a window.
        const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
        EXPECT_EQ (image.getWidth(), editor->getWidth());
    }

    EXPECT_EQ (processor->getActiveEditor(), nullptr);
}

//==============================================================================
TEST_P (FramedProductBattery, NameVersionAndProgramsComeFromTheFrame)
{
    const auto processor = GetParam().create();
    auto* frame = dynamic_cast<ProcessorFrame*> (processor.get());
    // Fatal, since every check below goes through the frame.
    ASSERT_NE (frame, nullptr);

    EXPECT_EQ (frame->getProductVersion(), GetParam().version);
    EXPECT_TRUE (frame->supportsDoublePrecisionProcessing());
    // The state tree's root carries the product's name, so renaming a product changes the type of
    // its saved state.
    EXPECT_EQ (frame->valueTreeState.state.getType().toString(), GetParam().name);
    // The frame offers no bypass parameter of its own.
    EXPECT_EQ (frame->getBypassParameter(), nullptr);
    EXPECT_EQ (frame->getCurrentProgram(), 0);
    EXPECT_EQ (frame->getProgramName (5), "Default");
    // No host has described a track to this instance: the name is empty and the colour is fully
    // transparent.
    EXPECT_TRUE (frame->trackName.isEmpty());
    EXPECT_EQ (frame->trackColour.getARGB(), 0u);
}

TEST_P (FramedProductBattery, StateRestoresEveryParameterInAFreshInstance)
{
    const auto source = GetParam().create();
    spreadParameters (*source);
    const auto saved = stateOf (*source);

    const auto restored = GetParam().create();
    // The new instance must differ before the restore, or the final comparison would pass with
    // nothing restored.
    ASSERT_NE (valuesOf (*restored), valuesOf (*source));
    restored->setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (valuesOf (*restored), valuesOf (*source));
}

TEST_P (FramedProductBattery, EmptyOrBrokenStateChangesNothing)
{
    const auto processor = GetParam().create();
    // Away from the defaults, so that a bad state that resets the parameters is noticed too.
    spreadParameters (*processor);
    const auto before = valuesOf (*processor);
    const auto saved = stateOf (*processor);

    const char garbage[] = "not a saved state at all";
    // Three kinds of bad input in turn: foreign bytes, no data at all, and the first half of a
    // real state. The last one starts correctly, so a restore that applied values before finding
    // the end missing would show. One comparison at the end covers all three.
    processor->setStateInformation (garbage, (int) sizeof (garbage));
    processor->setStateInformation (nullptr, 0);
    processor->setStateInformation (saved.getData(), (int) saved.getSize() / 2);

    EXPECT_EQ (valuesOf (*processor), before);
}

TEST_P (FramedProductBattery, DeclaredLayoutFollowsItsBusRuleAndThreeChannelsDoNot)
{
    const auto processor = GetParam().create();
    auto* frame = dynamic_cast<ProcessorFrame*> (processor.get());
    ASSERT_NE (frame, nullptr);

    // The layout a product declares must pass its own check, or a host could not use the product
    // as it comes.
    EXPECT_TRUE (frame->isBusesLayoutSupported (frame->getBusesLayout()));

    juce::AudioProcessor::BusesLayout lcr;
    lcr.inputBuses.add (juce::AudioChannelSet::createLCR());
    lcr.outputBuses.add (juce::AudioChannelSet::createLCR());
    EXPECT_FALSE (frame->isBusesLayoutSupported (lcr));
}

//==============================================================================
namespace
{
    /** The layouts that tell the suite's bus rules apart: equal channel sets
        against equal counts (two channels in, two different channels out),
        one or two inputs into a fixed stereo output, and the edges.
    */
    const std::pair<const char*, juce::AudioProcessor::BusesLayout> ruleLayouts[] = {
        { "mono into mono",        mainBuses (juce::AudioChannelSet::mono(),   juce::AudioChannelSet::mono()) },
        { "stereo into stereo",    mainBuses (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo()) },
        { "mono into stereo",      mainBuses (juce::AudioChannelSet::mono(),   juce::AudioChannelSet::stereo()) },
        { "stereo into mono",      mainBuses (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono()) },
        { "two discrete into stereo", mainBuses (juce::AudioChannelSet::discreteChannels (2), juce::AudioChannelSet::stereo()) },
        { "stereo into two discrete", mainBuses (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::discreteChannels (2)) },
        { "mono into two discrete", mainBuses (juce::AudioChannelSet::mono(),  juce::AudioChannelSet::discreteChannels (2)) },
        { "three into three",      mainBuses (juce::AudioChannelSet::createLCR(), juce::AudioChannelSet::createLCR()) },
        { "none into stereo",      mainBuses (juce::AudioChannelSet::disabled(), juce::AudioChannelSet::stereo()) },
    };

    /** Which of the layouts above each product takes, in their order. */
    struct BusRuleRow
    {
        // Only shown in the failure message.
        const char* rule;
        // One entry for each layout above, by position, so reordering or inserting a layout means
        // changing every row. The size follows the list: an entry too many does not compile, but a
        // missing one at the end silently becomes false.
        std::array<bool, std::size (ruleLayouts)> accepts;
    };

    // Differs from the rule by count only in the two layouts that pair stereo with two discrete
    // channels: equal in number, but not the same set.
    const BusRuleRow sameSets          { "same set in and out, one or two channels",      { true,  true,  false, false, false, false, false, false, false } };
    const BusRuleRow sameCounts        { "same count in and out, one or two channels",    { true,  true,  false, false, true,  true,  false, false, false } };
    // The output must have two channels, so mono into mono is refused while mono into two discrete
    // is taken.
    const BusRuleRow oneOrTwoIntoTwo   { "one or two channels in, two out, by count",     { false, true,  true,  false, true,  true,  true,  false, false } };
    // Compares sets, not counts: mono into two discrete has the right numbers and is still
    // refused.
    const BusRuleRow monoIntoStereo    { "a mono set in, a stereo set out",               { false, false, true,  false, false, false, false, false, false } };

    const std::map<juce::String, const BusRuleRow*> busRuleOfProduct {
        { "sibo", &sameSets }, { "squeezel", &sameSets }, { "thumpa", &sameSets }, { "zingo", &sameSets },
        { "pekko", &sameSets }, { "bandwick", &sameSets }, { "scopio", &sameSets },
        { "ceilor", &sameCounts },
        { "echor", &oneOrTwoIntoTwo }, { "swayla", &oneOrTwoIntoTwo }, { "standin", &oneOrTwoIntoTwo },
        { "swaylamac", &monoIntoStereo },
    };
}

TEST_P (ProductBattery, TakesExactlyTheLayoutsOfItsBusRule)
{
    const auto row = busRuleOfProduct.find (GetParam().target);
    // Fatal, because the row is dereferenced next.
    ASSERT_NE (row, busRuleOfProduct.end()) << "no bus rule written down for " << GetParam().target;
    SCOPED_TRACE (row->second->rule);

    const auto processor = GetParam().create();

    // Layouts are checked without being applied, so one processor serves them all and their order
    // has no effect on the answers.
    for (size_t i = 0; i < std::size (ruleLayouts); ++i)
        EXPECT_EQ (processor->checkBusesLayoutSupported (ruleLayouts[i].second), row->second->accepts[i])
            << ruleLayouts[i].first;
}

//==============================================================================
namespace
{
    // What releaseResources does to audio state: the same as reset, or nothing that shows in the
    // next blocks.
    enum class OnRelease { resets, keepsItsState };

    const std::map<juce::String, OnRelease> releaseOfProduct {
        { "sibo", OnRelease::resets }, { "squeezel", OnRelease::resets }, { "ceilor", OnRelease::resets },
        { "thumpa", OnRelease::resets }, { "zingo", OnRelease::resets }, { "echor", OnRelease::resets },
        { "scopio", OnRelease::resets },
        { "pekko", OnRelease::keepsItsState }, { "bandwick", OnRelease::keepsItsState },
        { "swayla", OnRelease::keepsItsState }, { "swaylamac", OnRelease::keepsItsState },
        { "standin", OnRelease::keepsItsState },
    };

    // The step traceOf takes between the history and the measurement; nothing is the baseline the
    // other two are compared with.
    enum class Between { nothing, releaseResources, reset };

    /** What a processor carries from block to block, made visible: after a
        history of blocks and a move of every parameter, the step in between,
        then the meters of a dynamics product, the samples waiting in the
        analyser, and the next blocks' output.
    */
    std::vector<double> traceOf (const BuiltProduct& product, Between step)
    {
        // Each trace comes from a new instance fed the same noise seeds and parameter moves, so
        // two traces can differ only through the step in between.
        const auto processor = product.create();
        const auto numInputs = maxChannelsOfMainBus (*processor, true);
        // Processing works in place, so the buffer needs room for the wider of input and output:
        // one channel in and two out takes two.
        const auto numChannels = juce::jmax (numInputs, maxChannelsOfMainBus (*processor, false));
        EXPECT_TRUE (HostDriver::prepare (*processor, numInputs, false));

        // Fixed seeds make the noise repeatable; the returned buffer holds the processed output.
        auto block = [&] (juce::int64 seed)
        {
            auto buffer = makeNoise<float> (numChannels, 512, 0.5f, seed);
            HostDriver::process (*processor, buffer);
            return buffer;
        };

        // Every parameter but the switches (bypass, enables, modes: left at
        // their defaults) at a value of its own, falling from near 1 for the
        // first to near 0 for the last.
        const auto& parameters = processor->getParameters();
        const auto switches = twoValuedParameters (*processor);

        auto spreadAmounts = [&] (float offset)
        {
            // With four parameters the first goes from 0.8 to 0.85 when the offset is 0.25, and
            // the last from 0.2 to 0.25. Any offset below 1 keeps the first one below 1. A
            // parameter that is not ranged casts to null, is not among the switches, and so moves
            // as well.
            for (int i = 0; i < parameters.size(); ++i)
                if (! switches.contains (dynamic_cast<juce::RangedAudioParameter*> (parameters[i])))
                    parameters[i]->setValueNotifyingHost (((float) (parameters.size() - i) + offset) / (float) (parameters.size() + 1));
        };

        // Set after prepare, so the blocks that follow run while the amounts move from their
        // defaults. The history is 64 blocks of 512, or 32768 samples.
        spreadAmounts (0.0f);

        // Longer than the delay those settings give Echor.
        for (int i = 0; i < 64; ++i)
            block (30 + i);

        // Every amount a little further, so that a reset that takes the
        // current values as its ramp starts shows.
        spreadAmounts (0.25f);

        // No block runs between the last parameter move and this step, and the processor is not
        // prepared again afterwards: the next blocks start from exactly what the step left.
        if (step == Between::releaseResources)
            processor->releaseResources();
        else if (step == Between::reset)
            processor->reset();

        std::vector<double> trace;

        // Meters and the analyser's samples are read before the next blocks, which would overwrite
        // them.
        if (auto* dynamics = dynamic_cast<DynamicsFrame*> (processor.get()))
            for (int ch = 0; ch < numChannels; ++ch)
                trace.insert (trace.end(), { dynamics->inputLevel[(size_t) ch].get(), dynamics->outputLevel[(size_t) ch].get(),
                                             (double) dynamics->inputClip[(size_t) ch].get(), dynamics->meterGain.get() });

        // Every sixteenth sample of both channels is enough to tell a cleared buffer from a filled
        // one.
        if (auto* analyser = dynamic_cast<ScopioAudioProcessor*> (processor.get()))
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < ScopioAudioProcessor::fifoSize; i += 16)
                    trace.push_back (analyser->getFifoSample (ch, i));

        // Seeds 100 and 101 lie outside the history's 30 to 93, so the input is new to the
        // processor. The output is stored as double, which holds each float exactly, so traces can
        // be compared for equality.
        for (int i = 0; i < 2; ++i)
        {
            const auto output = block (100 + i);

            for (int ch = 0; ch < output.getNumChannels(); ++ch)
                trace.insert (trace.end(), output.getReadPointer (ch), output.getReadPointer (ch) + output.getNumSamples());
        }

        return trace;
    }
}

TEST_P (ProductBattery, ReleaseResourcesResetsOrKeepsTheStateAsItsProductDoes)
{
    const auto& product = GetParam();
    const auto row = releaseOfProduct.find (product.target);
    ASSERT_NE (row, releaseOfProduct.end()) << "no release behaviour written down for " << product.target;

    const auto untouched = traceOf (product, Between::nothing);
    const auto reset = traceOf (product, Between::reset);
    const auto released = traceOf (product, Between::releaseResources);

    // The history must leave something a reset clears, or nothing is shown.
    ASSERT_NE (reset, untouched);

    // Released must match one of the two other runs value for value, so a product that clears only
    // part of its state fails under either entry.
    if (row->second == OnRelease::resets)
        EXPECT_EQ (released, reset);
    else
        EXPECT_EQ (released, untouched);
}

TEST_P (FramedProductBattery, MadeForTheVst2ClientItStartsInTheLayoutTheClientAnnounces)
{
    // JUCE's VST2 client announces the most channels each main bus takes, and
    // a host that sends no arrangement feeds that many. Other clients (and a
    // processor made in-process) start in the product's declared buses.
    using Wrapper = juce::AudioProcessor::WrapperType;

    for (const auto wrapper : { juce::AudioProcessor::wrapperType_VST, juce::AudioProcessor::wrapperType_VST3,
                                juce::AudioProcessor::wrapperType_AAX, juce::AudioProcessor::wrapperType_Undefined })
    {
        SCOPED_TRACE (juce::AudioProcessor::getWrapperTypeDescription (wrapper));
        // The processor's constructor picks this type up, so it is set right before creation and
        // put back right after; otherwise processors made later would take it too. The assertion
        // below confirms that it arrived.
        juce::AudioProcessor::setTypeOfNextNewPlugin (wrapper);
        const auto processor = GetParam().create();
        juce::AudioProcessor::setTypeOfNextNewPlugin (Wrapper::wrapperType_Undefined);
        ASSERT_EQ (processor->wrapperType, wrapper);

        for (const auto isInput : { true, false })
        {
            const auto* bus = processor->getBus (isInput, 0);
            ASSERT_NE (bus, nullptr);

            // The VST2 case compares channel counts with the widest the bus takes; the other
            // clients must find the bus still in its declared default layout.
            if (wrapper == juce::AudioProcessor::wrapperType_VST)
                EXPECT_EQ (bus->getNumberOfChannels(), maxChannelsOfMainBus (*processor, isInput)) << isInput;
            else
                EXPECT_EQ (bus->getCurrentLayout(), bus->getDefaultLayout()) << isInput;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Products, ProductBattery, ::testing::ValuesIn (builtProducts()), ProductTestName());
INSTANTIATE_TEST_SUITE_P (Products, FramedProductBattery, ::testing::ValuesIn (framedProducts()), ProductTestName());

} // namespace velmora::test
