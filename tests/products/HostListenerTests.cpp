#include "dynamics/DynamicsFrame.h"
#include "support/BuiltProducts.h"
#include "support/DynamicsTimer.h"
#include "support/HostDriver.h"

#include <gtest/gtest.h>

#include <thread>

namespace velmora::test
{

namespace
{
    /** What a host wrapper attaches to an instance on the message thread: a
        processor listener and a listener on every parameter. It keeps what it
        hears in plain members, as a wrapper does, so a call from any other
        thread races with the message thread's reads (ThreadSanitizer reports
        it) and is counted.
    */
    struct HostSide final : juce::AudioProcessorListener, juce::AudioProcessorParameter::Listener
    {
        explicit HostSide (juce::AudioProcessor& p) : processor (p)
        {
            processor.addListener (this);

            for (auto* parameter : processor.getParameters())
                parameter->addListener (this);
        }

        ~HostSide() override
        {
            for (auto* parameter : processor.getParameters())
                parameter->removeListener (this);

            processor.removeListener (this);
        }

        void heard()
        {
            ++calls;
            offMessageThread += juce::MessageManager::getInstance()->isThisTheMessageThread() ? 0 : 1;
        }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override        { heard(); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override        { heard(); }
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override     { heard(); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override       { heard(); }
        void parameterValueChanged (int, float) override                                         { heard(); }
        void parameterGestureChanged (int, bool) override                                        { heard(); }

        juce::AudioProcessor& processor;
        int calls = 0, offMessageThread = 0;
    };

    /** A host's audio thread: loud and quiet noise in turn, so that every
        dynamics product's gain moves and its timer has something to report.
    */
    class AudioThread
    {
    public:
        explicit AudioThread (juce::AudioProcessor& p) : processor (p), thread ([this] { run(); }) {}

        ~AudioThread()
        {
            keepRunning = false;
            thread.join();
        }

    private:
        void run()
        {
            const auto numChannels = juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
            auto loud = makeNoise<float> (numChannels, 256, 0.9f, 1);
            auto quiet = makeNoise<float> (numChannels, 256, 0.001f, 2);
            juce::AudioBuffer<float> buffer (numChannels, 256);

            for (int block = 0; keepRunning; ++block)
            {
                buffer.makeCopyOf (block % 8 < 4 ? loud : quiet, true);
                HostDriver::process (processor, buffer);
                std::this_thread::sleep_for (std::chrono::microseconds (500));
            }
        }

        juce::AudioProcessor& processor;
        std::atomic<bool> keepRunning { true };
        std::thread thread;
    };
}

class HostListeners : public ::testing::TestWithParam<BuiltProduct> {};

// A host sets an instance up and tears it down on the message thread while
// the instance's own timer and the host's audio thread run; whatever the
// instance tells the host arrives on the message thread.
TEST_P (HostListeners, ComeAndGoWhileTheTimerAndTheAudioThreadRun)
{
    auto* messageManager = juce::MessageManager::getInstance();
    int calls = 0;
    bool isDynamicsProduct = false;

    for (int round = 0; round < 3; ++round)
    {
        auto processor = GetParam().create();
        ASSERT_TRUE (HostDriver::prepare (*processor));

        // Write mode: the timer has a gain for the "dynamics" lane as well.
        if (auto* dynamics = dynamic_cast<DynamicsFrame*> (processor.get()))
        {
            isDynamicsProduct = true;
            dynamics->automationEnabled = true;
            dynamics->automationWrite = true;
        }

        {
            AudioThread audio (*processor);

            for (int attach = 0; attach < 4; ++attach)
            {
                HostSide host (*processor);
                messageManager->runDispatchLoopUntil (30);     // a timer tick or two while attached

                EXPECT_EQ (host.offMessageThread, 0);
                calls += host.calls;
            }
        }

        processor->releaseResources();
    }

    // The dynamics products report their gain through "hostmeter"; the
    // others may have nothing to tell.
    if (isDynamicsProduct)
    {
        EXPECT_GT (calls, 0);
    }
}

// A host creates and connects an instance before it prepares it, and
// disconnects and destroys it after releasing it: outside those two it hears
// nothing from the instance, whatever the instance has to report.
TEST_P (HostListeners, HearNothingBeforePrepareOrAfterRelease)
{
    auto processor = GetParam().create();
    auto* dynamics = dynamic_cast<DynamicsFrame*> (processor.get());
    HostSide host (*processor);

    // A gain that moved: the timer has a host meter value to send.
    const auto reportAChange = [dynamics]
    {
        if (dynamics != nullptr)
        {
            dynamics->gainHistory.setPrevious (1.0);
            dynamics->gainHistory.setCurrent (0.5);
            timerTick (*dynamics);
        }
    };

    if (dynamics != nullptr)
    {
        EXPECT_FALSE (dynamics->isTimerRunning()) << "created";
    }

    reportAChange();
    EXPECT_EQ (host.calls, 0) << "created, not prepared";

    ASSERT_TRUE (HostDriver::prepare (*processor));

    if (dynamics != nullptr)
    {
        EXPECT_TRUE (dynamics->isTimerRunning()) << "prepared";
        dynamics->stopTimer();      // ticked by hand from here
        reportAChange();
        EXPECT_GT (host.calls, 0) << "prepared";
    }
    else
    {
        // A product of another kind reports nothing of its own accord, not
        // even while its blocks run.
        const auto numChannels = juce::jmax (processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels());
        auto block = makeNoise<float> (numChannels, 512, 0.5f, 1);
        HostDriver::process (*processor, block);
        EXPECT_EQ (host.calls, 0) << "prepared, processing";
    }

    ASSERT_TRUE (HostDriver::prepare (*processor));
    processor->releaseResources();
    const auto callsWhilePrepared = host.calls;

    if (dynamics != nullptr)
    {
        EXPECT_FALSE (dynamics->isTimerRunning()) << "released";
    }

    reportAChange();
    EXPECT_EQ (host.calls, callsWhilePrepared) << "released";
}

INSTANTIATE_TEST_SUITE_P (FramedProducts, HostListeners, ::testing::ValuesIn (framedProducts()), ProductTestName());

} // namespace velmora::test
