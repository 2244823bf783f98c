/*
 * Races threads that restore two known states into one instance against threads that save it, and
 * judges whether a save ever caught a mixture of the two. spreadState makes states for such a
 * race, raceSavesAgainstRestores runs it and returns its counts, and expectNoMixedSave turns those
 * into test expectations, with describeState making the states readable. The threads share three
 * atomic counters, which steer their start and end, and one outcome, which each of them adds to
 * under a mutex when it is done.
 */
#include "SaveRestoreRace.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora::test
{

juce::String describeState (const juce::MemoryBlock& state)
{
    // Data that does not carry JUCE's binary XML wrapping gives null here and is then read as a
    // value tree.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize()))
        return xml->toString();

    return juce::ValueTree::readFromData (state.getData(), state.getSize()).toXmlString();
}

juce::MemoryBlock spreadState (const BuiltProduct& product, bool rising)
{
    auto processor = product.create();
    const auto& parameters = processor->getParameters();

    for (int i = 0; i < parameters.size(); ++i)
    {
        // With four parameters, rising gives 0.2, 0.4, 0.6, 0.8 and falling the reverse. The ends
        // 0 and 1 are never reached. With an odd count the middle parameter gets 0.5 in both
        // states, so it cannot show a mixture.
        const auto position = (float) (rising ? i + 1 : parameters.size() - i) / (float) (parameters.size() + 1);
        parameters[i]->setValueNotifyingHost (position);
    }

    juce::MemoryBlock state;
    processor->getStateInformation (state);
    return state;
}

void expectNoMixedSave (const RaceOutcome& outcome, const juce::MemoryBlock& first, const juce::MemoryBlock& last)
{
    ::testing::Test::RecordProperty ("saves", outcome.saves);
    ::testing::Test::RecordProperty ("restores", outcome.restores);

    // Without a single save the next check would pass with nothing compared.
    EXPECT_GT (outcome.saves, 0);
    EXPECT_EQ (outcome.mixed, 0) << "of " << outcome.saves << " saves; the first:\n" << describeState (outcome.firstMixed)
                                 << "\nthe states:\n" << describeState (first) << "\n" << describeState (last);
    EXPECT_TRUE (outcome.lastSave == first || outcome.lastSave == last) << describeState (outcome.lastSave);
}

RaceOutcome raceSavesAgainstRestores (RaceCrew crew, int restoresEach,
                                      const std::function<void (bool first)>& restore,
                                      const std::function<juce::MemoryBlock()>& save,
                                      const juce::MemoryBlock& first, const juce::MemoryBlock& last)
{
    RaceOutcome outcome;
    std::mutex outcomeLock;
    // The calling thread is not counted in waiting, as it only starts the others and joins them.
    std::atomic<int> waiting { crew.restorers + crew.savers }, restorersLeft { crew.restorers }, savesMade { 0 };

    // Every thread spins here until all have started, so that they meet.
    auto startTogether = [&waiting]
    {
        --waiting;

        while (waiting.load() > 0)
            std::this_thread::yield();
    };

    // A longer run for a measurement: VELMORA_RACE_SECONDS=3 runs each
    // restorer for three seconds instead of a number of restores.
    using Clock = std::chrono::steady_clock;
    const auto forSeconds = juce::SystemStats::getEnvironmentVariable ("VELMORA_RACE_SECONDS", "0").getDoubleValue();
    const auto endTime = Clock::now() + std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (forSeconds));

    // The instance holds one of the states from the start.
    restore (true);

    std::vector<std::thread> threads;

    // r is captured by copy, since the loop goes on changing it while the thread runs.
    for (int r = 0; r < crew.restorers; ++r)
        threads.emplace_back ([&, r]
        {
            startTogether();

            // Restorers start on different states. A restorer also goes on
            // until the savers have saved as often as it restores: a saver
            // the scheduler starts late still meets restores.
            int restores = 0;

            auto goOn = [&]
            {
                // savesMade is the total over all savers, and this second condition holds in the
                // timed mode too. With a positive restoresEach the race therefore needs at least
                // one saver to end.
                return (forSeconds > 0.0 ? Clock::now() < endTime : restores < restoresEach)
                    || savesMade.load() < restoresEach;
            };

            // Restorer 0 begins with the last state, which differs from the one already restored,
            // and restorer 1 with the first.
            for (; goOn(); ++restores)
                restore ((restores + r) % 2 == 1);

            const std::lock_guard<std::mutex> sl (outcomeLock);
            outcome.restores += restores;
            --restorersLeft;
        });

    for (int s = 0; s < crew.savers; ++s)
        threads.emplace_back ([&]
        {
            startTogether();
            int saves = 0, mixed = 0;
            juce::MemoryBlock firstMixed;

            while (restorersLeft.load() > 0)
            {
                const auto saved = save();
                ++saves;
                ++savesMade;

                // mixed is only incremented when both comparisons fail, so firstMixed keeps this
                // saver's earliest mixed save.
                if (saved != first && saved != last && mixed++ == 0)
                    firstMixed = saved;
            }

            const std::lock_guard<std::mutex> sl (outcomeLock);
            outcome.saves += saves;
            outcome.mixed += mixed;

            // Of several savers with a mixed save, the one that takes the lock first has its save
            // reported.
            if (outcome.firstMixed.isEmpty())
                outcome.firstMixed = firstMixed;
        });

    for (auto& thread : threads)
        thread.join();

    outcome.lastSave = save();
    return outcome;
}

} // namespace velmora::test
