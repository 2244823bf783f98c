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
    for (auto doublePrecision : { false, true })
    {
        SCOPED_TRACE (doublePrecision ? "double" : "float");
        auto processor = makeActive();
        auto fresh = makeActive();
        ASSERT_TRUE (HostDriver::prepare (*processor, 2, doublePrecision));
        ASSERT_TRUE (HostDriver::prepare (*fresh, 2, doublePrecision));

        auto check = [&] (auto sample)
        {
            using Sample = decltype (sample);
            auto warmUp = makeNoise<Sample> (2, 512, 0.5f, 3);
            HostDriver::process (*processor, warmUp);
            HostDriver::process (*fresh, warmUp);

            for (const auto bad : { std::numeric_limits<Sample>::quiet_NaN(), std::numeric_limits<Sample>::infinity() })
            {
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
        FilterProduct { "Pekko", [] { return std::make_unique<PekkoAudioProcessor>(); },
                        { { "trim", 1.5f }, { "peaklow", 0.5f }, { "peakhigh", 0.4f }, { "mixsweephigh", 0.0f } } },
        FilterProduct { "Bandwick", [] { return std::make_unique<BandwickAudioProcessor>(); },
                        { { "trim", 1.5f }, { "enablelow", 1.0f }, { "lowpasshz", 2.0f }, { "highpasshz", 0.3f } } }),
    [] (const ::testing::TestParamInfo<FilterProduct>& row) { return std::string (row.param.name); });

} // namespace velmora::test
