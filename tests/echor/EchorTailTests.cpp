#include "EchorAudioProcessor.h"

#include "support/HostDriver.h"

#include <gtest/gtest.h>

namespace velmora::test
{

using P = EchorAudioProcessor;

namespace
{
    constexpr double infinite = std::numeric_limits<double>::infinity();

    /** A parameter set away from its default. */
    struct Setting
    {
        const char* id;
        float value;
    };

    /** Settings and the tail they give, worked out by hand: per delay time the
        slowest echo falls by feedback x 1.1547 (the Q = 1 low-pass's peak), a
        held input builds up to 1 / (1 - that) in the loop, and the tail is the
        last delay time whose echo can still reach -60 dB of a full-scale input.
    */
    struct TailRow
    {
        const char* what;
        std::vector<Setting> settings;
        double seconds;
    };

    const std::vector<TailRow>& tailRows()
    {
        static const std::vector<TailRow> rows {
            // 0.57735 a pass, up to 2.366: 14.14 passes to -60 dB, so 15 delay times of 500 ms.
            { "defaults", {}, 7.5 },
            // The longer side counts: 15 delay times of 1500 ms.
            { "right at 1500 ms", { { P::delayTimeRightId, 1500.0f } }, 22.5 },
            { "feedback 1 on both sides", { { P::feedbackLeftId, 1.0f }, { P::feedbackRightId, 1.0f } }, infinite },
            // 0.9 decays at DC, but 0.9 x 1.1547 = 1.039 grows near the cut-off.
            { "feedback 0.9 on the left", { { P::feedbackLeftId, 0.9f } }, infinite },
            // 0.86 x 1.1547 = 0.993: 1700.9 passes, so 1701 delay times of 1500 ms.
            { "feedback 0.86 at 1500 ms on the left", { { P::feedbackLeftId, 0.86f }, { P::delayTimeLeftId, 1500.0f } }, 2551.5 },
            // +24 dB around the delay: 19.17 passes, 20 delay times.
            { "both gains at +12 dB", { { P::inputGainId, 3.9810719f }, { P::outputGainId, 3.9810719f } }, 10.0 },
            // -24 dB: 9.11 passes, 10 delay times.
            { "both gains at -12 dB", { { P::inputGainId, 0.25118864f }, { P::outputGainId, 0.25118864f } }, 5.0 },
            // Without feedback one pass of the longer delay, 500 ms.
            { "no feedback", { { P::feedbackLeftId, 0.0f }, { P::feedbackRightId, 0.0f }, { P::delayTimeRightId, 300.0f } }, 0.5 },
            { "dry only on both sides", { { P::wetDryLeftId, 1.0f }, { P::wetDryRightId, 1.0f } }, 0.0 },
            // Left: wet gain 0.5, 0.3464 a pass, up to 0.765: 6.26 passes, 7 delay times of 1500 ms.
            { "left half wet at feedback 0.3 and 1500 ms",
              { { P::wetDryLeftId, 0.75f }, { P::feedbackLeftId, 0.3f }, { P::delayTimeLeftId, 1500.0f } }, 10.5 },
            { "own bypass on", { { P::bypassId, 1.0f } }, 0.0 },
        };

        return rows;
    }

    void applySettings (juce::AudioProcessor& processor, const std::vector<Setting>& settings)
    {
        for (const auto& setting : settings)
            HostDriver::setParameter (processor, setting.id, setting.value);
    }

    ::testing::AssertionResult tailIs (double seconds, double expected)
    {
        if (std::isinf (expected) ? seconds == expected : std::abs (seconds - expected) < 1.0e-6)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "tail " << seconds << " s, expected " << expected << " s";
    }
}

//==============================================================================
TEST (EchorTail, CoversTheEchoesAtTheCurrentSettings)
{
    for (const auto& row : tailRows())
    {
        SCOPED_TRACE (row.what);
        EchorAudioProcessor processor;
        ASSERT_TRUE (HostDriver::prepare (processor, 2, false, 48000.0, 512));
        applySettings (processor, row.settings);

        EXPECT_TRUE (tailIs (processor.getTailLengthSeconds(), row.seconds));
    }
}

TEST (EchorTail, FollowsEveryChangeOfTheSettings)
{
    EchorAudioProcessor processor;
    ASSERT_TRUE (HostDriver::prepare (processor, 2, false, 48000.0, 512));
    EXPECT_TRUE (tailIs (processor.getTailLengthSeconds(), 7.5));

    HostDriver::setParameter (processor, P::feedbackRightId, 1.0f);
    EXPECT_TRUE (tailIs (processor.getTailLengthSeconds(), infinite));

    HostDriver::setParameter (processor, P::feedbackRightId, 0.5f);
    HostDriver::setParameter (processor, P::delayTimeLeftId, 1500.0f);
    EXPECT_TRUE (tailIs (processor.getTailLengthSeconds(), 22.5));
}

TEST (EchorTail, ALongerTailThanAHostCanCountInSamplesIsInfinite)
{
    // 0.86 x 1.1547 a pass with +24 dB around the delay: 2096.7 passes, 2097
    // delay times of 1500 ms: 1.21 billion samples at 384 kHz, 2.42 billion,
    // past a 32-bit count, at 768 kHz.
    const std::vector<Setting> longest { { P::feedbackLeftId, 0.86f }, { P::delayTimeLeftId, 1500.0f },
                                         { P::inputGainId, 3.9810719f }, { P::outputGainId, 3.9810719f } };

    const struct { double sampleRate, seconds; } rows[] = { { 48000.0, 3145.5 }, { 384000.0, 3145.5 }, { 768000.0, infinite } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.sampleRate);
        EchorAudioProcessor processor;
        ASSERT_TRUE (HostDriver::prepare (processor, 2, false, row.sampleRate, 512));
        applySettings (processor, longest);
        EXPECT_TRUE (tailIs (processor.getTailLengthSeconds(), row.seconds));
    }
}

//==============================================================================
namespace
{
    /** The frequency where the feedback low-pass (trapezoidal, Q = 1) peaks:
        0.7071 of the cut-off before the bilinear warping. What sits there
        decays the slowest of all the loop holds.
    */
    double lowPassPeakHz (double cutoffHz, double sampleRate)
    {
        return sampleRate / juce::MathConstants<double>::pi
                 * std::atan (std::tan (juce::MathConstants<double>::pi * cutoffHz / sampleRate) / std::sqrt (2.0));
    }

    /** The loudest sample of both channels from one sample to another. */
    template <typename Sample>
    double loudest (const juce::AudioBuffer<Sample>& buffer, int from, int to)
    {
        return juce::jmax ((double) buffer.getMagnitude (0, from, to - from), (double) buffer.getMagnitude (1, from, to - from));
    }

    /** A full-scale sine where the loop decays the slowest, on the left, and
        its cosine on the right, for the held time; then silence to the end.
    */
    template <typename Sample>
    juce::AudioBuffer<Sample> heldSineThenSilence (double sampleRate, int heldSamples, int totalSamples)
    {
        juce::AudioBuffer<Sample> buffer (2, totalSamples);
        buffer.clear();
        const auto w = juce::MathConstants<double>::twoPi * lowPassPeakHz (20000.0, sampleRate) / sampleRate;

        for (int i = 0; i < heldSamples; ++i)
        {
            buffer.setSample (0, i, (Sample) std::sin (w * i));
            buffer.setSample (1, i, (Sample) std::cos (w * i));
        }

        return buffer;
    }

    template <typename Sample>
    void processInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<Sample>& buffer, int blockSize)
    {
        for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        {
            juce::AudioBuffer<Sample> block (buffer.getArrayOfWritePointers(), 2, start,
                                             juce::jmin (blockSize, buffer.getNumSamples() - start));
            HostDriver::process (processor, block);
        }
    }
}

template <typename Sample>
class EchorTailRender : public ::testing::Test {};

using TailSampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (EchorTailRender, TailSampleTypes);

TYPED_TEST (EchorTailRender, OutputPastTheReportedTailIsBelowMinus60dB)
{
    using Sample = TypeParam;
    constexpr double sampleRate = 44100.0;
    constexpr bool isDouble = std::is_same_v<Sample, double>;

    for (const auto* what : { "defaults", "right at 1500 ms", "both gains at +12 dB" })
    {
        SCOPED_TRACE (what);
        const auto& row = *std::find_if (tailRows().begin(), tailRows().end(),
                                         [what] (const TailRow& r) { return juce::String (r.what) == what; });

        EchorAudioProcessor processor;
        ASSERT_TRUE (HostDriver::prepare (processor, 2, isDouble, sampleRate, 512));
        applySettings (processor, row.settings);

        // Whatever figure it reports (CoversTheEchoesAtTheCurrentSettings
        // checks the figures), the render must bear it out.
        const auto tail = processor.getTailLengthSeconds();
        ASSERT_TRUE (tail > 0.0 && tail < 60.0) << tail;

        // Held for 6 s, so that the loop has built up; then 3 s past the tail.
        // (Measured: the echoes fall by 4.8 dB every 500 ms, below -60 dB about
        // one delay time before the tail ends.)
        const auto held = (int) (6.0 * sampleRate);
        const auto tailEnd = held + (int) (tail * sampleRate);
        auto buffer = heldSineThenSilence<Sample> (sampleRate, held, tailEnd + (int) (3.0 * sampleRate));
        processInBlocks (processor, buffer, 512);

        EXPECT_LT (loudest (buffer, tailEnd, buffer.getNumSamples()), 0.001) << "past the tail";

        // One delay time before its end they still reach -60 dB: the tail is
        // not longer than they need by more than a delay time.
        const auto longest = (int) (juce::jmax (HostDriver::getParameter (processor, P::delayTimeLeftId),
                                                HostDriver::getParameter (processor, P::delayTimeRightId)) * 0.001 * sampleRate);
        EXPECT_GT (loudest (buffer, tailEnd - 2 * longest, tailEnd - longest), 0.001) << "before the tail ends";
    }
}

TYPED_TEST (EchorTailRender, AtFeedback1TheEchoesNeverFade)
{
    using Sample = TypeParam;
    constexpr double sampleRate = 44100.0;

    EchorAudioProcessor processor;
    ASSERT_TRUE (HostDriver::prepare (processor, 2, std::is_same_v<Sample, double>, sampleRate, 512));
    applySettings (processor, { { P::feedbackLeftId, 1.0f }, { P::feedbackRightId, 1.0f } });
    EXPECT_TRUE (tailIs (processor.getTailLengthSeconds(), infinite));

    // A short burst, then 30 s of silence: the last 2 s still carry the echoes.
    const auto held = (int) (0.1 * sampleRate);
    auto buffer = heldSineThenSilence<Sample> (sampleRate, held, (int) (30.0 * sampleRate));
    processInBlocks (processor, buffer, 512);

    EXPECT_GT (loudest (buffer, buffer.getNumSamples() - (int) (2.0 * sampleRate), buffer.getNumSamples()), 0.5);
}

} // namespace velmora::test
