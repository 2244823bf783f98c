/*
 * Checks the audio and the parameters of a processor with a high-pass, a low-pass and a trim gain,
 * in each of the sample types. Gains are measured at single frequencies and compared with textbook
 * values, while whole blocks are compared exactly with a reference that runs beside the processor.
 * The reference works in place and carries filter state from block to block, so both sides must
 * start clear and receive the same blocks in the same order. Other tests follow the trim ramp and
 * the limit on the low-pass frequency.
 */
#include "FilterReferences.h"

#include "support/ParameterSurface.h"

#include <gtest/gtest.h>

namespace velmora::test
{

using B = BandwickAudioProcessor;

TEST (BandwickProcessor, ParametersAreSpelledAsHostsStoreThem)
{
    BandwickAudioProcessor processor;

    // Hosts find saved values and automation by these ids, so an id has to keep its exact
    // spelling, higpassq included. The trim limits are gains: 0.25118864 is -12 dB and 3.9810717
    // is +12 dB.
    expectParameterSurface (processor, {
        { "trim",       "Trim",            "dB", 0.25118864f, 3.9810717f, 0.001f, 0.43169391f, 1.0f,        true },
        { "highpasshz", "HiPass Hz",       "Hz", 0.01f,       0.5f,       0.001f, 1.0f,        0.1f,        true },
        { "lowpasshz",  "LoPass Hz",       "Hz", 1.0f,        20.0f,      0.001f, 1.0f,        20.0f,       true },
        { "higpassq",   "HiPass Q",        "Q",  0.5f,        6.0f,       0.001f, 1.0f,        0.70710677f, true },
        { "lowpassq",   "LowPass Q",       "Q",  0.5f,        6.0f,       0.001f, 1.0f,        0.70710677f, true },
        { "enablehigh", "Enable HighPass", "",   0.0f,        1.0f,       1.0f,   1.0f,        1.0f,        true },
        { "enablelow",  "Enable LowPass",  "",   0.0f,        1.0f,       1.0f,   1.0f,        0.0f,        true },
    });
}

//==============================================================================
template <typename Sample>
class BandwickProcessing : public FilterProcessing<BandwickAudioProcessor, Sample>
{
};

TYPED_TEST_SUITE (BandwickProcessing, SampleTypes);

TYPED_TEST (BandwickProcessing, DefaultIsAHundredHertzButterworthHighPassAlone)
{
    // At its corner a second-order high-pass has a gain equal to its Q, so 1 / sqrt (2) gives 20 *
    // log10 (0.7071) = -3.0103 dB at 100 Hz.
    const auto q = 1.0 / std::sqrt (2.0);

    for (const auto frequency : { 20.0, 50.0, 100.0, 200.0, 1000.0, 15000.0 })
        EXPECT_NEAR (this->gainDb (frequency), textbook::passDb (true, 100.0, q, this->rate, frequency), 0.02) << frequency;

    EXPECT_NEAR (this->gainDb (100.0), -3.0103, 0.02);
    EXPECT_NEAR (this->gainDb (10000.0), 0.0, 0.02);

    // Exactly as the JUCE high-pass it replaces, and the low-pass stays out.
    BandwickReference<TypeParam> reference;
    reference.prepare (this->rate, 2);
    // The gain measurements above have run audio through the filters, so their state is cleared to
    // match the freshly prepared reference.
    this->processor.reset();

    for (int block = 0; block < 6; ++block)
    {
        auto expected = makeNoise<TypeParam> (2, 512, 0.8f, block);
        // The processor has to run first: expected still holds the input here, and the reference
        // overwrites it on the next line.
        const auto output = this->process (expected);
        reference.process (this->processor, expected);
        ASSERT_TRUE (buffersEqual (output, expected)) << block;
    }
}

TYPED_TEST (BandwickProcessing, CornersSitWhereTheFrequenciesAndQsSay)
{
    struct Case { const char* what; bool high, low; float hpKHz, hpQ, lpKHz, lpQ; double frequency, expectedDb; };
    // Corners are set in kHz and measured in Hz, so 0.25 is probed at 250. The gain there is the Q
    // in decibels: a Q of 2 gives 6.0206 and a Q of 4 gives 12.0412.
    const Case cases[] = {
        { "high-pass corner, Q 0.707",        true,  false, 0.25f, 0.70710677f, 20.0f, 0.70710677f, 250.0,   -3.0103 },
        { "high-pass corner, Q 2: +6 dB",     true,  false, 0.25f, 2.0f,        20.0f, 0.70710677f, 250.0,    6.0206 },
        { "low-pass corner, Q 0.707",         false, true,  0.1f,  0.70710677f, 5.0f,  0.70710677f, 5000.0,  -3.0103 },
        { "low-pass at 20 kHz, its default",  false, true,  0.1f,  0.70710677f, 20.0f, 0.70710677f, 20000.0, -3.0103 },
        { "low-pass Q 4 peaks at the corner", false, true,  0.1f,  0.70710677f, 2.0f,  4.0f,        2000.0,  12.0412 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Both switches are set in each case, so nothing carries over from the case before.
        this->set (B::enableHighId, c.high ? 1.0f : 0.0f);
        this->set (B::enableLowId, c.low ? 1.0f : 0.0f);
        this->set (B::highPassHzId, c.hpKHz);
        this->set (B::highPassQId, c.hpQ);
        this->set (B::lowPassHzId, c.lpKHz);
        this->set (B::lowPassQId, c.lpQ);

        EXPECT_NEAR (this->gainDb (c.frequency), c.expectedDb, 0.02);
    }
}

TYPED_TEST (BandwickProcessing, TrimRampsAcrossTheNextBlockThenHolds)
{
    this->set (B::enableHighId, 0.0f);
    const auto input = makeConstant<TypeParam> (2, 400, (TypeParam) 0.25);
    // With both filters off and the trim at 1.0 the block comes back unchanged, which also leaves
    // 1.0 as the gain the next ramp starts from.
    EXPECT_TRUE (buffersEqual (this->process (input), input));

    this->set (B::trimId, 2.0f);
    // Read back from the parameter, so that the expected ramp uses the value it really holds after
    // its range has been applied.
    const auto trim = (double) this->get (B::trimId);

    auto ramped = input;
    ramped.applyGainRamp (0, 400, (TypeParam) 1.0, (TypeParam) trim);
    const auto first = this->process (input);
    EXPECT_TRUE (buffersEqual (first, ramped));
    EXPECT_EQ (first.getSample (1, 0), (TypeParam) 0.25);
    // Sample 200 of 400 is halfway up the ramp: for a trim of 2 the gain there is 1.5, and 0.25
    // becomes 0.375.
    EXPECT_NEAR (first.getSample (1, 200), 0.25 * (1.0 + (trim - 1.0) / 2.0), 1.0e-5);

    auto held = input;
    held.applyGain ((TypeParam) trim);
    EXPECT_TRUE (buffersEqual (this->process (input), held));
}

TYPED_TEST (BandwickProcessing, PrepareClearsTheFiltersButTheTrimRampCarriesOn)
{
    this->set (B::enableHighId, 0.0f);
    this->set (B::trimId, 2.0f);
    const auto trim = (double) this->get (B::trimId);
    const auto input = makeConstant<TypeParam> (2, 100, (TypeParam) 0.25);
    // This block ramps from 1.0 up to the trim, so the trim is the gain reached when prepare is
    // called again.
    this->process (input);

    ASSERT_TRUE (this->prepare (48000.0));
    this->set (B::trimId, 1.0f);

    auto expected = input;
    // The ramp must start at the trim reached before prepare. Had prepare put the gain back to
    // 1.0, the block would come out flat.
    expected.applyGainRamp (0, 100, (TypeParam) trim, (TypeParam) 1.0);
    EXPECT_TRUE (buffersEqual (this->process (input), expected));
}

TYPED_TEST (BandwickProcessing, HighPassRunsBeforeTheLowPass)
{
    this->set (B::enableLowId, 1.0f);
    this->set (B::lowPassHzId, 3.0f);
    this->set (B::lowPassQId, 3.0f);
    this->set (B::highPassHzId, 0.4f);
    this->set (B::highPassQId, 4.0f);
    this->set (B::trimId, 1.7f);

    BandwickReference<TypeParam> highFirst, lowFirst;
    // The two references differ in this flag alone, so a difference between their results comes
    // from the order of the filters.
    lowFirst.highPassFirst = false;

    for (auto* reference : { &highFirst, &lowFirst })
        reference->prepare (this->rate, 2);

    bool differsFromLowFirst = false;

    for (int block = 0; block < 8; ++block)
    {
        const auto input = makeNoise<TypeParam> (2, 512, 0.9f, 50 + block);
        const auto output = this->process (input);
        auto expected = input, swapped = input;
        highFirst.process (this->processor, expected);
        lowFirst.process (this->processor, swapped);

        ASSERT_TRUE (buffersEqual (output, expected)) << block;
        // In exact arithmetic the order of two fixed linear filters makes no difference, so what
        // tells the orders apart here is rounding. One differing block out of the eight is enough,
        // and the flag stays set once it has been seen.
        differsFromLowFirst = differsFromLowFirst || ! buffersEqual (output, swapped);
    }

    EXPECT_TRUE (differsFromLowFirst);
}

TYPED_TEST (BandwickProcessing, ASwitchedOffFilterResumesFromItsStateWhenSwitchedOn)
{
    this->set (B::enableLowId, 1.0f);
    this->set (B::lowPassHzId, 2.0f);

    BandwickReference<TypeParam> reference;
    reference.prepare (this->rate, 2);

    struct Step { float high, low; };
    // The high-pass is off in steps 2 and 3 and returns in step 4, then is off again in step 6
    // alone. The low-pass is off in steps 3 and 4 and returns in step 5. If the processor and the
    // reference treated the state of a resting filter differently, their outputs would part at one
    // of these returns.
    const Step steps[] = { { 1, 1 }, { 1, 1 }, { 0, 1 }, { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 }, { 1, 1 } };

    for (size_t k = 0; k < std::size (steps); ++k)
    {
        this->set (B::enableHighId, steps[k].high);
        this->set (B::enableLowId, steps[k].low);

        const auto input = makeNoise<TypeParam> (2, 333, 0.7f, (int) k);
        auto expected = input;
        reference.process (this->processor, expected);
        const auto output = this->process (input);
        ASSERT_TRUE (buffersEqual (output, expected)) << "step " << k;

        if (steps[k].high == 0 && steps[k].low == 0)
        {
            EXPECT_TRUE (buffersEqual (output, input)) << "both off passes the audio, step " << k;
        }
    }
}

TYPED_TEST (BandwickProcessing, ALowPassAtOrAboveHalfTheRateIsKeptBelowIt)
{
    using Design = juce::dsp::IIR::ArrayCoefficients<TypeParam>;

    // 20 kHz is valid at 48 and 44.1 kHz; at 40 kHz and below it would reach
    // or pass Nyquist, and is kept at 0.49 of the rate.
    struct Case { double sampleRate, designedHz; };
    // The limit takes hold once 20 kHz is above 0.49 of the rate. At 44.1 kHz that is 21609 Hz, so
    // 20 kHz stands; at 40 kHz it is 19600 Hz and at 22.05 kHz it is 10804.5 Hz.
    const Case cases[] = { { 48000.0, 20000.0 }, { 44100.0, 20000.0 }, { 40000.0, 19600.0 },
                           { 22050.0, 10804.5 }, { 16000.0, 7840.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sampleRate);
        ASSERT_TRUE (this->prepare (c.sampleRate));
        this->set (B::enableLowId, 1.0f);

        const auto output = this->process (makeNoise<TypeParam> (2, 4096, 0.5f, 9));
        EXPECT_TRUE (allFinite (output));
        // The noise is made at a level of 0.5, so a peak of 2.0 leaves room for ordinary overshoot
        // but catches a filter that runs away.
        EXPECT_LT (output.getMagnitude (0, 0, 4096), 2.0);
        // Compares the coefficients themselves with a JUCE design at the limited frequency,
        // because a slightly different limit could pass the two checks on the audio.
        EXPECT_EQ ((sectionCoefficients<TypeParam> (this->processor, B::lowPass)),
                   normalised (Design::makeLowPass (c.sampleRate, (TypeParam) c.designedHz,
                                                    (TypeParam) this->get (B::lowPassQId))));
    }
}

} // namespace velmora::test
