/*
 * Tests Pekko's parameters and its audio: an input trim followed by a low and a high peak filter
 * in series. The typed tests run once in float and once in double, on a processor prepared in the
 * same precision. They set parameters, run blocks, and compare the result with one of three
 * yardsticks: the settled gain of a sine against textbook figures, samples against a plain JUCE
 * chain, or a section's raw coefficients against a JUCE design. Sample and coefficient comparisons
 * are exact, while measured gains may be 0.02 dB off.
 */
#include "FilterReferences.h"

#include "support/ParameterSurface.h"

#include <gtest/gtest.h>

namespace velmora::test
{

using P = PekkoAudioProcessor;

TEST (PekkoProcessor, ParametersAreSpelledAsHostsStoreThem)
{
    PekkoAudioProcessor processor;

    // The IDs are matched as spelled, including the capital in "peakhzHigh", so tidying one up
    // would separate it from the values stored under it. Levels are linear gains although their
    // label is "db": 0.25118864 is -12 dB and 3.9810717 is +12 dB. Frequencies are in kilohertz
    // although their label is "Hz".
    expectParameterSurface (processor, {
        { "trim",         "Trim",           "db", 0.25118864f, 3.9810717f, 0.001f, 0.43169391f, 1.0f,        true },
        { "peaklow",      "PeakLow",        "db", 0.25118864f, 1.0f,       0.001f, 1.0f,        1.0f,        true },
        { "peakhigh",     "PeakHigh",       "db", 0.25118864f, 1.0f,       0.001f, 1.0f,        1.0f,        true },
        { "peakhzlow",    "Peak kHz Low",   "Hz", 0.1f,        1.0f,       0.001f, 1.0f,        0.5f,        true },
        { "peakhzHigh",   "Peak Hz High",   "Hz", 0.5f,        1.5f,       0.001f, 1.0f,        1.0f,        true },
        { "peakqlow",     "Peak Q Low",     "",   0.3f,        10.0f,      0.001f, 1.0f,        0.70710677f, true },
        { "peakqhigh",    "Peak Q High",    "",   0.3f,        10.0f,      0.001f, 1.0f,        0.70710677f, true },
        { "mixsweeplow",  "Mix/Sweep Low",  "",   0.0f,        1.0f,       1.0f,   1.0f,        1.0f,        true },
        { "mixsweephigh", "Mix/Sweep High", "",   0.0f,        1.0f,       1.0f,   1.0f,        1.0f,        true },
    });
}

//==============================================================================
template <typename Sample>
class PekkoProcessing : public FilterProcessing<PekkoAudioProcessor, Sample>
{
};

// The fixture's base class depends on the sample type, which is why the tests reach inherited
// members through this->.
TYPED_TEST_SUITE (PekkoProcessing, SampleTypes);

TYPED_TEST (PekkoProcessing, DefaultsPassTheAudioBitForBit)
{
    // Also after a host has moved every parameter and set it back through
    // its normalised value.
    for (int round = 0; round < 2; ++round)
    {
        // Several blocks in a row also show that nothing builds up in the filter state from one
        // block to the next.
        for (int block = 0; block < 8; ++block)
        {
            const auto input = makeNoise<TypeParam> (2, 512, 0.9f, 100 + block);
            EXPECT_TRUE (buffersEqual (this->process (input), input)) << "round " << round << ", block " << block;
        }

        for (auto* parameter : this->processor.getParameters())
        {
            // Both calls below use normalised values from 0 to 1. The trim therefore has to return
            // from its normalised default to exactly 1.0, since the slightest difference would
            // change samples in the second round. No block runs while the parameters are at 0.3.
            const auto defaultValue = parameter->getDefaultValue();
            parameter->setValueNotifyingHost (0.3f);
            parameter->setValueNotifyingHost (defaultValue);
        }
    }
}

TYPED_TEST (PekkoProcessing, MixCutsByTheLevelAtTheBandCentre)
{
    struct Case { const char* what; float lowLevel, lowKHz, lowQ, highLevel, highKHz, highQ; double frequency, expectedDb; };
    // The expected figures are 20 * log10 (level), so a level of 0.5 gives -6.0206 dB. A band at
    // level 1.0 is flat, which leaves the other band to be measured alone. In the last case the
    // gains multiply, 0.5 * 0.5 = 0.25, which is -12.0412 dB.
    const Case cases[] = {
        { "low band -6 dB at 500 Hz",         0.5f,        0.5f, 0.70710677f, 1.0f,        1.0f, 0.70710677f, 500.0,  -6.0206 },
        { "low band -12 dB at 100 Hz, Q 3",   0.25118864f, 0.1f, 3.0f,        1.0f,        1.0f, 0.70710677f, 100.0,  -12.0 },
        { "high band -12 dB at 1.5 kHz",      1.0f,        0.5f, 0.70710677f, 0.25118864f, 1.5f, 2.0f,        1500.0, -12.0 },
        { "both at 700 Hz: the cuts add",     0.5f,        0.7f, 1.0f,        0.5f,        0.7f, 1.0f,        700.0,  -12.0412 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The cases share one processor, so each sets both bands completely and inherits nothing
        // from the case before.
        this->set (P::peakLowId, c.lowLevel);
        this->set (P::peakHzLowId, c.lowKHz);
        this->set (P::peakQLowId, c.lowQ);
        this->set (P::peakHighId, c.highLevel);
        this->set (P::peakHzHighId, c.highKHz);
        this->set (P::peakQHighId, c.highQ);

        EXPECT_NEAR (this->gainDb (c.frequency), c.expectedDb, 0.02);

        // Away from the centre the cut follows the band's Q.
        const auto off = c.frequency * 1.7;
        // The bands run in series, so their decibels add. The first case is measured at 500 * 1.7
        // = 850 Hz, where the flat high band contributes 0 dB.
        const auto expectedOff = textbook::peakDb (c.lowKHz * 1000.0, c.lowQ, c.lowLevel, this->rate, off)
                               + textbook::peakDb (c.highKHz * 1000.0, c.highQ, c.highLevel, this->rate, off);
        EXPECT_NEAR (this->gainDb (off), expectedOff, 0.02);
    }
}

TYPED_TEST (PekkoProcessing, SweepBoostsFifteenDecibelsWithQEightWhateverLevelAndQSay)
{
    // Level and Q are given values that Sweep must ignore. If the level were used, the gain at 400
    // Hz would be 20 * log10 (0.3), about -10.5 dB, instead of +15 dB.
    this->set (P::peakLowId, 0.3f);
    this->set (P::peakQLowId, 2.5f);
    this->set (P::peakHzLowId, 0.4f);
    this->set (P::mixSweepLowId, 0.0f);

    EXPECT_NEAR (this->gainDb (400.0), 15.0, 0.02);

    // The width is Q 8's: half an octave off, the textbook figure.
    for (const auto frequency : { 400.0 * 1.1, 400.0 / 1.1, 400.0 * 1.414 })
        EXPECT_NEAR (this->gainDb (frequency), textbook::peakDb (400.0, 8.0, std::pow (10.0, 0.75), this->rate, frequency), 0.02)
            << frequency;

    // The high band sweeps at its own frequency.
    this->set (P::mixSweepLowId, 1.0f);
    // Back in Mix mode the low band would cut again with its level of 0.3. Level 1.0 makes it
    // flat, so that the next figure is the high band's alone.
    this->set (P::peakLowId, 1.0f);
    this->set (P::peakHzHighId, 1.5f);
    this->set (P::mixSweepHighId, 0.0f);
    EXPECT_NEAR (this->gainDb (1500.0), 15.0, 0.02);
}

TYPED_TEST (PekkoProcessing, SwitchingBackToMixRestoresTheCut)
{
    this->set (P::peakHighId, 0.5f);
    this->set (P::peakQHighId, 1.5f);
    EXPECT_NEAR (this->gainDb (1000.0), -6.0206, 0.02);

    // Level and Q stay as set during the switch. The third measurement repeats the first only if
    // Sweep leaves both parameters untouched.
    this->set (P::mixSweepHighId, 0.0f);
    EXPECT_NEAR (this->gainDb (1000.0), 15.0, 0.02);

    this->set (P::mixSweepHighId, 1.0f);
    EXPECT_NEAR (this->gainDb (1000.0), -6.0206, 0.02);
}

TYPED_TEST (PekkoProcessing, TrimTakesEffectInFullAtTheNextBlock)
{
    const auto input = makeNoise<TypeParam> (2, 256, 0.5f, 7);
    // Runs one block at unity trim first, so that a ramp from the previous trim would start at 1.0
    // and show in the next block's first samples.
    EXPECT_TRUE (buffersEqual (this->process (input), input));

    this->set (P::trimId, 2.0f);
    // The parameter may hold a value slightly off 2.0, so the exact comparison below uses the
    // value read back, converted to the sample type.
    const auto trim = (TypeParam) this->get (P::trimId);
    ASSERT_NEAR (trim, 2.0, 0.001);

    // The second block shows that the gain stays at the trim and is not applied on top of the last
    // block's. With both bands flat, the trim is the only change to the samples.
    for (int block = 0; block < 2; ++block)
    {
        const auto output = this->process (input);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
                ASSERT_EQ (output.getSample (ch, i), input.getSample (ch, i) * trim) << "block " << block << ", sample " << i;
    }
}

TYPED_TEST (PekkoProcessing, SoundsLikeTheJuceChainItReplacesUnderAutomation)
{
    // Both chains start from cleared filters and keep their state across the 40 blocks, so prepare
    // the reference once and do not reset it in the loop. The fixed seed repeats the same
    // automation on every run.
    PekkoReference<TypeParam> reference;
    reference.prepare (this->rate, 2);
    juce::Random random (42);

    for (int block = 0; block < 40; ++block)
    {
        // Every fourth block the host moves every parameter.
        if (block % 4 == 1)
            for (auto* parameter : this->processor.getParameters())
                parameter->setValueNotifyingHost (random.nextFloat());

        auto expected = makeNoise<TypeParam> (2, 300 + block, 0.5f, block);
        // process() works on a copy, so expected still holds the input when the reference filters
        // it in place. The reference reads its settings from the processor, so no parameter may
        // move between the two calls.
        const auto output = this->process (expected);
        reference.process (this->processor, expected);
        ASSERT_TRUE (buffersEqual (output, expected)) << "block " << block;
    }
}

TYPED_TEST (PekkoProcessing, FrequencyAndSweepGainAreSinglePrecisionProducts)
{
    using Design = juce::dsp::IIR::ArrayCoefficients<TypeParam>;

    // 0.333 kHz: 333 Hz as a float product, 333.0000043 Hz as a double one.
    this->set (P::peakHzLowId, 0.333f);
    this->set (P::peakLowId, 0.5f);
    this->set (P::mixSweepHighId, 0.0f);
    const auto kiloHertz = this->get (P::peakHzLowId);
    const auto q = (TypeParam) this->get (P::peakQLowId), level = (TypeParam) this->get (P::peakLowId);
    // The sections are read after a block has run with the new values. The contents of the noise
    // do not matter here.
    this->process (makeNoise<TypeParam> (2, 64, 0.5f, 1));

    const auto singleProduct = normalised (Design::makePeakFilter (this->rate, (TypeParam) (kiloHertz * 1000.0f), q, level));
    EXPECT_EQ ((sectionCoefficients<TypeParam> (this->processor, 0)), singleProduct);

    // The high band is still at its default of 1 kHz, which is exactly 1000 Hz in either
    // precision, so this comparison turns on the gain constant: 5.6234130859375 against about
    // 5.6234132519 for 10^0.75 in double.
    const auto sweep = normalised (Design::makePeakFilter (this->rate, (TypeParam) 1000.0f, (TypeParam) pekkoSweepQ,
                                                           (TypeParam) pekkoSweepGain));
    EXPECT_EQ ((sectionCoefficients<TypeParam> (this->processor, 1)), sweep);

    // In float both ways of multiplying round to the same 333 Hz, so the designs can differ only
    // in double.
    if constexpr (TestFixture::isDouble)
    {
        EXPECT_NE (singleProduct, normalised (Design::makePeakFilter (this->rate, (double) kiloHertz * 1000.0, q, level)));
        EXPECT_NE (sweep, normalised (Design::makePeakFilter (this->rate, 1000.0, pekkoSweepQ, std::pow (10.0, 0.75))));
    }
}

TYPED_TEST (PekkoProcessing, ABandAtOrAboveHalfTheRateIsKeptBelowIt)
{
    using Design = juce::dsp::IIR::ArrayCoefficients<TypeParam>;

    // 1.5 kHz is valid at 8 kHz and designed as set; at 3 kHz and below it
    // would reach Nyquist, and is kept at 0.49 of the rate.
    struct Case { double sampleRate, designedHz; };
    // Half of 3 kHz is exactly the 1500 Hz asked for, so the limit applies there: 0.49 * 3000 =
    // 1470, and 0.49 * 2000 = 980. At 8 kHz the limit would be 3920 Hz and changes nothing.
    const Case cases[] = { { 8000.0, 1500.0 }, { 3000.0, 1470.0 }, { 2000.0, 980.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sampleRate);
        ASSERT_TRUE (this->prepare (c.sampleRate));
        this->set (P::peakHzHighId, 1.5f);
        // Sweep fixes gain and Q, so the expected design depends on rate and frequency alone.
        this->set (P::mixSweepHighId, 0.0f);

        // 4096 samples last about two seconds at 2 kHz, which gives an unstable section time to
        // grow.
        const auto output = this->process (makeNoise<TypeParam> (2, 4096, 0.5f, 3));
        EXPECT_TRUE (allFinite (output));
        // A growing output can still be finite, so its level is bounded too. The ceiling is loose:
        // the boost itself is about 5.6.
        EXPECT_LT (output.getMagnitude (0, 0, 4096), 20.0);
        EXPECT_EQ ((sectionCoefficients<TypeParam> (this->processor, 1)),
                   normalised (Design::makePeakFilter (c.sampleRate, (TypeParam) c.designedHz, (TypeParam) pekkoSweepQ,
                                                       (TypeParam) pekkoSweepGain)));
    }
}

} // namespace velmora::test
