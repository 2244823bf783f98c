#include "SiboAudioProcessor.h"
#include "frame/UnityCentredSkew.h"
#include "support/HostDriver.h"
#include "support/ParameterRecorder.h"
#include "support/DynamicsTimer.h"

#include <gtest/gtest.h>

namespace velmora::test
{

class AutomationTimer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (prepareWithTimerByHand (processor));

        // What prepareToPlay's reset left for the host, sent before each test listens.
        processor.flushHostNotifications();
    }

    /** One timer period: the callback, then the message thread's delivery. */
    void tick()
    {
        processor.hiResTimerCallback();
        processor.flushHostNotifications();
    }

    void setGains (double previous, double current)
    {
        processor.gainHistory.setPrevious (previous);
        processor.gainHistory.setCurrent (current);
    }

    juce::RangedAudioParameter& parameter (const char* id)    { return HostDriver::parameter (processor, id); }

    SiboAudioProcessor processor;
};

TEST_F (AutomationTimer, DoesNothingWhileOffAndSteady)
{
    ParameterRecorder dynamics (parameter ("dynamics")), hostMeter (parameter ("hostmeter"));

    tick();

    EXPECT_TRUE (dynamics.events.empty());
    EXPECT_TRUE (hostMeter.events.empty());
}

TEST_F (AutomationTimer, WriteModeSendsOneGestureAndTheHostMeter)
{
    ParameterRecorder dynamics (parameter ("dynamics")), hostMeter (parameter ("hostmeter"));
    processor.automationEnabled = true;
    processor.automationWrite = true;
    setGains (1.0, 0.6);

    tick();

    ASSERT_EQ (dynamics.events, (std::vector<std::string> { "begin", "value", "end" }));
    EXPECT_NEAR (dynamics.values[0], 0.5134838f, 1.0e-6f);
    ASSERT_EQ (hostMeter.values.size(), 1u);
    EXPECT_NEAR (hostMeter.values[0], 0.4f, 1.0e-6f);
    EXPECT_TRUE (hostMeter.events == std::vector<std::string> { "value" });

    // Nothing more while the gain is steady.
    setGains (0.6, 0.6);
    tick();
    EXPECT_EQ (dynamics.events.size(), 3u);
    EXPECT_EQ (hostMeter.values.size(), 1u);
}

TEST_F (AutomationTimer, ValuesSentToTheHostStayWithinZeroToOne)
{
    ParameterRecorder dynamics (parameter ("dynamics")), hostMeter (parameter ("hostmeter"));
    processor.automationEnabled = true;
    processor.automationWrite = true;

    struct Case { double previous, current; };
    const Case cases[] = { { 1.0, 0.0 },      // below the lane: dynamics < 0, host meter 1
                           { 0.0, 1.5 },      // a boost: dynamics > 1, host meter < 0
                           { 1.0, std::numeric_limits<double>::quiet_NaN() } };

    for (const auto& c : cases)
    {
        setGains (c.previous, c.current);
        tick();
    }

    for (auto v : dynamics.values)  { EXPECT_GE (v, 0.0f); EXPECT_LE (v, 1.0f); }
    for (auto v : hostMeter.values) { EXPECT_GE (v, 0.0f); EXPECT_LE (v, 1.0f); }

    // The NaN gain sent nothing.
    EXPECT_EQ (dynamics.values.size(), 2u);
    EXPECT_EQ (hostMeter.values.size(), 2u);
    EXPECT_EQ (dynamics.values[0], 0.0f);
    EXPECT_EQ (dynamics.values[1], 1.0f);
    EXPECT_EQ (hostMeter.values[0], 1.0f);
    EXPECT_EQ (hostMeter.values[1], 0.0f);
}

TEST_F (AutomationTimer, ReadModeCopiesTheLaneUnlessABlockIsRunning)
{
    HostDriver::setParameter (processor, "dynamics", 0.5f);

    // 0.5 lands on Sibo's lane grid of 0.01 steps from 10^-0.75: 0.49783.
    const auto lane = (double) processor.valueTreeState.getRawParameterValue ("dynamics")->load();
    ASSERT_NEAR (lane, std::pow (10.0, -0.75) + 32 * 0.01, 1.0e-7);
    processor.automationEnabled = true;
    processor.automationWrite = false;

    processor.processing = true;
    tick();
    EXPECT_EQ (processor.gainHistory.current(), 1.0);

    processor.processing = false;
    ParameterRecorder hostMeter (parameter ("hostmeter"));
    tick();
    EXPECT_EQ (processor.gainHistory.current(), lane);

    // Current now differs from previous, so the host meter hears of it.
    ASSERT_EQ (hostMeter.values.size(), 1u);
    EXPECT_NEAR (hostMeter.values[0], (float) (1.0 - lane), 1.0e-6f);
}

TEST_F (AutomationTimer, HostMeterFollowsTheGainEvenWithAutomationOff)
{
    ParameterRecorder hostMeter (parameter ("hostmeter"));
    setGains (1.0, 0.5);

    processor.processing = true;
    tick();

    ASSERT_EQ (hostMeter.values.size(), 1u);
    EXPECT_FLOAT_EQ (hostMeter.values[0], 0.5f);
}

TEST_F (AutomationTimer, RunsOnItsOwnThreadOncePrepared)
{
    SiboAudioProcessor running;
    ASSERT_TRUE (HostDriver::prepare (running));
    running.gainHistory.setPrevious (1.0);
    running.gainHistory.setCurrent (0.75);

    // The real timer (20 ms) reports the change without any call from here.
    const auto deadline = juce::Time::getMillisecondCounter() + 2000;

    auto& hostMeter = HostDriver::parameter (running, "hostmeter");

    // The parameter keeps its value on its own interval grid.
    // The timer's thread leaves the value; the message thread sends it.
    while (std::abs (hostMeter.getValue() - 0.25f) > 2.0e-3f && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    EXPECT_NEAR (hostMeter.getValue(), 0.25f, 2.0e-3f);
    EXPECT_TRUE (running.isTimerRunning());
    EXPECT_EQ (running.getTimerInterval(), 20);
}

TEST_F (AutomationTimer, NothingReachesTheHostFromTheTimerOrTheAudioThread)
{
    // A host adds and removes its listeners on the message thread; a value
    // sent from another thread walks those lists while they change.
    struct ThreadRecorder final : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
        {
            ++calls;
            offMessageThread += juce::MessageManager::getInstance()->isThisTheMessageThread() ? 0 : 1;
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        std::atomic<int> calls { 0 }, offMessageThread { 0 };
    };

    SiboAudioProcessor running;     // its own timer runs
    ASSERT_TRUE (HostDriver::prepare (running));
    ThreadRecorder recorder;
    running.addListener (&recorder);
    running.automationEnabled = true;
    running.automationWrite = true;

    auto& bypass = HostDriver::parameter (running, "bypass");

    for (int block = 0; block < 40; ++block)
    {
        // Loud blocks move the gain (Write mode and the host meter); bypassed
        // ones reset it from the audio thread.
        bypass.setValueNotifyingHost (block % 10 < 8 ? 0.0f : 1.0f);
        auto buffer = makeSine<float> (2, 512, block % 2 == 0 ? 0.9 : 0.05, 7000.0);
        HostDriver::process (running, buffer);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    running.removeListener (&recorder);
    EXPECT_GT (recorder.calls.load(), 0);
    EXPECT_EQ (recorder.offMessageThread.load(), 0);
}

TEST_F (AutomationTimer, ResetTellsTheHostMeterOnlyWhatItDoesNotShowYet)
{
    parameter ("hostmeter").setValueNotifyingHost (0.5f);     // a reduction on show
    ParameterRecorder hostMeter (parameter ("hostmeter"));
    HostDriver::setParameter (processor, "bypass", 1.0f);

    // Every bypassed block resets; the host meter hears of it once.
    for (int block = 0; block < 5; ++block)
    {
        auto buffer = makeSine<float> (2, 256, 0.5, 1000.0);
        HostDriver::process (processor, buffer);
        tick();
    }

    ASSERT_EQ (hostMeter.values.size(), 1u);
    EXPECT_EQ (hostMeter.values[0], 0.0f);
}

//==============================================================================
TEST (UnityCentredSkew, ValuesAndMidTravel)
{
    EXPECT_NEAR (skewForUnityCentre (-12.0f, 12.0f), 0.4316939f, 1.0e-6f);
    EXPECT_NEAR (skewForUnityCentre (-35.0f, 1.0f), 5.919467f, 1.0e-5f);

    // A lower bound at or below -100 dB counts as gain 0: a range from 0 to
    // +6 dB with that skew has unity at mid-travel too.
    EXPECT_NEAR (skewForUnityCentre (-100.0f, 6.0f), 1.0034332f, 1.0e-6f);
    const juce::NormalisableRange<float> fromSilence (0.0f, 1.9952623f, 0.0f, skewForUnityCentre (-100.0f, 6.0f));
    EXPECT_NEAR (fromSilence.convertFrom0to1 (0.5f), 1.0f, 1.0e-6f);

    const juce::NormalisableRange<float> range (std::pow (10.0f, -0.6f), std::pow (10.0f, 0.6f), 0.0f,
                                                skewForUnityCentre (-12.0f, 12.0f));
    EXPECT_NEAR (range.convertFrom0to1 (0.5f), 1.0f, 1.0e-6f);

    // The host meter's range ends at 1.0, not at +1 dB: mid-travel is -1 dB.
    const juce::NormalisableRange<float> meter (std::pow (10.0f, -1.75f), 1.0f, 0.0f, skewForUnityCentre (-35.0f, 1.0f));
    EXPECT_NEAR (meter.convertFrom0to1 (0.5f), 0.8914646f, 1.0e-6f);
}

} // namespace velmora::test
