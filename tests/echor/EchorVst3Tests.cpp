/*
 * Loads a built VST3 bundle into JUCE's host and checks what comes back through it: parameter
 * texts, tail length and delay times that follow the host's tempo. The in-process processor is
 * only a dictionary, turning an ID into a position and a plain value into a normalised one;
 * changes go to the hosted plug-in alone. Changes and tempo are followed by processed blocks
 * before the results are read.
 */
#include "PluginLoader.h"
#include "TestPlayHead.h"

#include "support/BuiltProducts.h"
#include "support/HostDriver.h"

#include <gtest/gtest.h>

namespace velmora::test
{

/** Echor's VST3 build, loaded through JUCE's VST3 hosting, beside its processor in-process. */
class EchorVst3 : public ::testing::Test
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;

    void SetUp() override
    {
        juce::String error;
        plugin = PluginLoader::load (format, builtProduct ("Echor").vst3Bundle, sampleRate, blockSize, error);
        // A failed load ends SetUp here and GoogleTest skips the test body, so the tests can use
        // plugin without checking it.
        ASSERT_NE (plugin, nullptr) << error;
        local = builtProduct ("Echor").create();
    }

    /** The hosted parameter with the same place as the processor's parameter of that ID. */
    juce::AudioProcessorParameter& hosted (const juce::String& id) const
    {
        // Matching is by position, so a different order in the hosted list would silently pick
        // another parameter.
        const auto& own = local->getParameters();

        for (int i = 0; i < own.size(); ++i)
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (own[i]); ranged->getParameterID() == id)
                return *plugin->getParameters()[i];

        // A reference can't be null, so an unknown ID throws, which GoogleTest reports as a
        // failure of that test.
        throw std::runtime_error ("no parameter " + id.toStdString());
    }

    float normalised (const juce::String& id, float value) const
    {
        return HostDriver::parameter (*local, id).convertTo0to1 (value);
    }

    // Members are destroyed in reverse order, so the plug-in goes before the format that loaded
    // it.
    juce::VST3PluginFormat format;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessor> local;
};

TEST_F (EchorVst3, HostShowsAndParsesTheParametersTexts)
{
    const struct { const char* id; float value; const char* text; } shown[] = {
        { "wetdrylevelleft",  0.0f,  "-100" },
        { "wetdrylevelleft",  0.5f,  "0" },
        { "wetdrylevelright", 1.0f,  "100" },
        { "lowpassleft",      20.0f, "20kHz" },
        { "lowpassright",     1.5f,  "1.5kHz" },
        { "feedbackleft",     0.5f,  "50%" },
        { "feedbackright",    0.33f, "33%" },
    };

    // getText formats the value it is given without setting it, so the rows don't affect each
    // other.
    for (const auto& row : shown)
        EXPECT_EQ (hosted (row.id).getText (normalised (row.id, row.value), 128), row.text) << row.id << " at " << row.value;

    // Units and the space before them are optional. Out-of-range entries land on the nearest end:
    // "150" would be (150 + 100) / 200 = 1.25 and gives 1, and a low-pass of "0.5" gives the same
    // as 1 kHz.
    const struct { const char* id; const char* text; float value; } parsed[] = {
        { "wetdrylevelleft",  "-100",     0.0f },
        { "wetdrylevelleft",  "0",        0.5f },
        { "wetdrylevelright", "100",      1.0f },
        { "wetdrylevelright", "150",      1.0f },
        { "lowpassleft",      "20kHz",    20.0f },
        { "lowpassleft",      "1.5kHz",   1.5f },
        { "lowpassright",     "12.5 kHz", 12.5f },
        { "lowpassright",     "0.5",      1.0f },
        { "feedbackleft",     "50%",      0.5f },
        { "feedbackright",    "75",       0.75f },
    };

    for (const auto& row : parsed)
        EXPECT_NEAR (hosted (row.id).getValueForText (row.text), normalised (row.id, row.value), 1.0e-6f)
            << row.id << " from \"" << row.text << "\"";
}

TEST_F (EchorVst3, HostReadsTheTailOfTheCurrentSettingsEachTimeItAsks)
{
    plugin->setRateAndBufferSizeDetails (sampleRate, blockSize);
    plugin->prepareToPlay (sampleRate, blockSize);

    const auto set = [this] (const char* id, float value)
    {
        hosted (id).setValueNotifyingHost (normalised (id, value));

        // VST3 hands parameter changes to the processor along with a block, so one has to run
        // before the tail can reflect the new value.
        auto buffer = makeSine<float> (2, blockSize, 0.1, 440.0);
        HostDriver::process (*plugin, buffer);
    };

    // The host reads samples (kInfiniteTail for a loop that never decays)
    // and turns them into seconds at its rate.
    EXPECT_EQ (plugin->getTailLengthSeconds(), 7.5) << "at the defaults";

    set ("delaytimeright", 1500.0f);
    EXPECT_EQ (plugin->getTailLengthSeconds(), 22.5) << "right at 1500 ms";

    set ("feedbackleft", 1.0f);
    set ("feedbackright", 1.0f);
    EXPECT_EQ (plugin->getTailLengthSeconds(), std::numeric_limits<double>::infinity()) << "feedback 1";

    // The right delay is still 1500 ms, so the tail returns to 22.5 s rather than 7.5 s; an
    // infinite answer must not stick.
    set ("feedbackleft", 0.5f);
    set ("feedbackright", 0.5f);
    EXPECT_EQ (plugin->getTailLengthSeconds(), 22.5) << "feedback back at 0.5";

    plugin->releaseResources();
}

TEST_F (EchorVst3, HostTempoReachesTheDelayTimesThroughThePlayHeadAndTheTempoDisplay)
{
    TestPlayHead playHead;
    plugin->setPlayHead (&playHead);
    plugin->setRateAndBufferSizeDetails (sampleRate, blockSize);
    plugin->prepareToPlay (sampleRate, blockSize);

    auto& leftTime = hosted ("delaytimeleft");
    auto& rightTime = hosted ("delaytimeright");

    // A project with 300 ms on the left, playing at 120 bpm.
    leftTime.setValueNotifyingHost (normalised ("delaytimeleft", 300.0f));

    const auto playAt = [&] (double bpm, int numerator, int denominator)
    {
        playHead.position = TestPlayHead::at (bpm, numerator, denominator, 8.0, true);

        // The blocks let the plug-in read the new tempo from the play head; the message loop below
        // then gives its timers time to act on it. Checking straight after the blocks would be too
        // early.
        for (int block = 0; block < 4; ++block)
        {
            auto buffer = makeSine<float> (2, blockSize, 0.1, 440.0);
            HostDriver::process (*plugin, buffer);
        }

        juce::MessageManager::getInstance()->runDispatchLoopUntil (600);     // three ticks
    };

    // Playing at 120 bpm before the window opens sets the tempo that later changes are measured
    // against.
    playAt (120.0, 4, 4);
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    playAt (120.0, 4, 4);

    // Opening the window changed nothing.
    EXPECT_NEAR (leftTime.getValue(), normalised ("delaytimeleft", 300.0f), 1.0e-6f);
    EXPECT_NEAR (rightTime.getValue(), normalised ("delaytimeright", 500.0f), 1.0e-6f);

    // Each tempo the host plays at rescales both, in 3/4 as in 4/4.
    const struct { double bpm; int numerator; float left, right; } rows[] = {
        { 90.0,  4, 400.0f, 666.7f },
        { 128.0, 3, 281.3f, 468.8f },
        { 120.0, 3, 300.0f, 500.0f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.bpm);
        playAt (row.bpm, row.numerator, 4);
        EXPECT_NEAR (leftTime.getValue(), normalised ("delaytimeleft", row.left), 1.0e-6f);
        EXPECT_NEAR (rightTime.getValue(), normalised ("delaytimeright", row.right), 1.0e-6f);
    }

    // The editor has to be deleted before its processor. The play head is local to this test while
    // the plug-in lives on until the fixture is destroyed, so it is detached before returning.
    editor.reset();
    plugin->releaseResources();
    plugin->setPlayHead (nullptr);
}

} // namespace velmora::test
