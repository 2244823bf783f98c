#include "FilterReferences.h"

#include <gtest/gtest.h>

namespace velmora::test
{

/** What both filter products do alike where a host misbehaves or the audio
    does, with every filter running.
*/
struct FilterProduct
{
    const char* name;
    std::function<std::unique_ptr<juce::AudioProcessor>()> create;
    std::vector<std::pair<const char*, float>> everyFilterActive;     // and the trim off unity

    /** A rate at which, with those settings, an infinite last sample leaves a
        section's state infinite (what a plain JUCE filter never recovers
        from): a low-pass, or a cut wider than its depth.
    */
    double rateThatKeepsInfinity;
};

void PrintTo (const FilterProduct& product, std::ostream* os)    { *os << product.name; }

class FilterProducts : public ::testing::TestWithParam<FilterProduct>
{
protected:
    std::unique_ptr<juce::AudioProcessor> makeActive() const
    {
        auto processor = GetParam().create();

        for (const auto& [id, value] : GetParam().everyFilterActive)
            HostDriver::setParameter (*processor, id, value);

        return processor;
    }
};

TEST_P (FilterProducts, AnswersAsAStereoFilterOfTheSuite)
{
    const auto processor = GetParam().create();
    auto& frame = dynamic_cast<ProcessorFrame&> (*processor);

    EXPECT_EQ (frame.getName(), GetParam().name);
    EXPECT_EQ (frame.getProductVersion(), "1.4.2");
    EXPECT_EQ (frame.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (frame.getLatencySamples(), 0);
    EXPECT_EQ (frame.getNumPrograms(), 1);
    EXPECT_EQ (frame.currentSampleRate, 44100.0);

    for (auto isInput : { true, false })
    {
        EXPECT_EQ (frame.getBus (isInput, 0)->getName(), isInput ? "Input" : "Output");
        EXPECT_EQ (frame.getBus (isInput, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    }

    // The same one or two channels in and out.
    EXPECT_TRUE (frame.checkBusesLayoutSupported (mainBuses (juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono())));
    EXPECT_FALSE (frame.checkBusesLayoutSupported (mainBuses (juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo())));
}

TEST_P (FilterProducts, ABlockInAPrecisionNeverPreparedPassesUnchanged)
{
    for (auto preparedDouble : { false, true })
    {
        SCOPED_TRACE (preparedDouble ? "prepared for double" : "prepared for float");
        auto processor = makeActive();
        ASSERT_TRUE (HostDriver::prepare (*processor, 2, preparedDouble));

        if (preparedDouble)
        {
            const auto input = makeNoise<float> (2, 512, 0.5f, 1);
            auto buffer = input;
            HostDriver::process (*processor, buffer);
            EXPECT_TRUE (buffersEqual (buffer, input));
        }
        else
        {
            const auto input = makeNoise<double> (2, 512, 0.5f, 1);
            auto buffer = input;
            HostDriver::process (*processor, buffer);
            EXPECT_TRUE (buffersEqual (buffer, input));
        }
    }

    // And before any prepare at all.
    auto unprepared = makeActive();
    const auto input = makeNoise<float> (2, 512, 0.5f, 2);
    auto buffer = input;
    HostDriver::process (*unprepared, buffer);
    EXPECT_TRUE (buffersEqual (buffer, input));
}

TEST_P (FilterProducts, ANonFiniteBlockDoesNotSilenceTheFiltersForGood)
{
    const auto rate = GetParam().rateThatKeepsInfinity;

    for (auto doublePrecision : { false, true })
    {
        SCOPED_TRACE (doublePrecision ? "double" : "float");
        auto processor = makeActive();
        auto fresh = makeActive();
        ASSERT_TRUE (HostDriver::prepare (*processor, 2, doublePrecision, rate));
        ASSERT_TRUE (HostDriver::prepare (*fresh, 2, doublePrecision, rate));

        auto check = [&] (auto sample)
        {
            using Sample = decltype (sample);
            auto warmUp = makeNoise<Sample> (2, 512, 0.5f, 3);
            HostDriver::process (*processor, warmUp);
            HostDriver::process (*fresh, warmUp);

            const auto infinity = std::numeric_limits<Sample>::infinity();

            // In the middle of one channel's block, and as the last sample of the other's.
            for (const auto bad : { std::numeric_limits<Sample>::quiet_NaN(), infinity, -infinity })
            {
                SCOPED_TRACE (bad);
                auto broken = makeNoise<Sample> (2, 512, 0.5f, 4);
                broken.setSample (0, 100, bad);
                broken.setSample (1, 511, bad);
                HostDriver::process (*processor, broken);

                // The next block sounds as from a filter that starts from silence.
                auto afterwards = makeNoise<Sample> (2, 512, 0.5f, 5);
                auto expected = afterwards;
                HostDriver::process (*processor, afterwards);
                fresh->reset();
                HostDriver::process (*fresh, expected);
                EXPECT_TRUE (allFinite (afterwards));
                EXPECT_TRUE (buffersEqual (afterwards, expected));
            }
        };

        if (doublePrecision)
            check (0.0);
        else
            check (0.0f);
    }
}

TEST_P (FilterProducts, PreparedWithoutTheHostsRateDesignsForThePreparedRate)
{
    // prepareToPlay alone, as a host that never sets the processor's rate
    // would call it: the filters are designed for the rate prepared.
    auto direct = makeActive();
    auto hosted = makeActive();
    direct->prepareToPlay (48000.0, 512);
    ASSERT_EQ (direct->getSampleRate(), 0.0);
    ASSERT_TRUE (HostDriver::prepare (*hosted, 2));

    for (int block = 0; block < 4; ++block)
    {
        auto buffer = makeNoise<float> (2, 512, 0.5f, 10 + block);
        auto expected = buffer;
        HostDriver::process (*direct, buffer);
        HostDriver::process (*hosted, expected);
        ASSERT_TRUE (allFinite (buffer));
        EXPECT_TRUE (buffersEqual (buffer, expected));
    }
}

TEST_P (FilterProducts, ReleaseResourcesKeepsThePreparedFilters)
{
    auto processor = makeActive();
    ASSERT_TRUE (HostDriver::prepare (*processor, 2));
    processor->releaseResources();

    const auto input = makeNoise<float> (2, 512, 0.5f, 6);
    auto buffer = input;
    HostDriver::process (*processor, buffer);
    EXPECT_FALSE (buffersEqual (buffer, input));
    EXPECT_TRUE (allFinite (buffer));
}

INSTANTIATE_TEST_SUITE_P (
    Filters, FilterProducts,
    ::testing::Values (
        // The high band cuts 12 dB with Q 0.3 at 1.5 kHz: at 22.05 kHz its
        // bandwidth term exceeds the square root of its depth.
        FilterProduct { "Pekko", [] { return std::make_unique<PekkoAudioProcessor>(); },
                        { { "trim", 1.5f }, { "mixsweeplow", 0.0f },
                          { "peakhigh", 0.25118864f }, { "peakhzHigh", 1.5f }, { "peakqhigh", 0.3f } },
                        22050.0 },
        FilterProduct { "Bandwick", [] { return std::make_unique<BandwickAudioProcessor>(); },
                        { { "trim", 1.5f }, { "enablelow", 1.0f }, { "lowpasshz", 2.0f }, { "highpasshz", 0.3f } },
                        48000.0 }),
    [] (const ::testing::TestParamInfo<FilterProduct>& row) { return std::string (row.param.name); });

} // namespace velmora::test
