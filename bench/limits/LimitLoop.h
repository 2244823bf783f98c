#pragma once

#include "frame/ProcessorFrame.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

/** The floor under a product's instruction count: its block at the
    benchmark's settings written as plain loops, as few as the arithmetic
    allows (the channels side by side, the state in locals, no wrap test per
    sample, JUCE's vector operations where a loop would only find peaks), that
    do the same arithmetic in the same order, so they give the product's
    output bit for bit (instruction_counts checks that in every block).

    A limit is written for the settings the count runs at, and takes the
    product's parameter values from the prepared product itself. It keeps
    what the product's block keeps across blocks (filter states, gains, delay
    lines, meters), each in a local for the length of a loop.
*/
namespace velmora::bench
{

template <typename Sample>
class LimitLoop
{
public:
    virtual ~LimitLoop() = default;

    /** One block in place; channels holds the block's channels (two). */
    virtual void process (Sample* const* channels, int numSamples) noexcept = 0;
};

/** The value a frame product's audio thread reads for a parameter. */
inline float rawValue (const juce::AudioProcessor& product, const char* parameterId)
{
    const auto& frame = dynamic_cast<const velmora::ProcessorFrame&> (product);
    return frame.valueTreeState.getRawParameterValue (parameterId)->load();
}

/** A second-order section as JUCE's IIR::Filter runs it (transposed direct
    form II), with the end-of-block rules of the suite's filters: the state is
    snapped to zero near zero, and starts again from silence after a last
    output that is not finite.
*/
template <typename Sample>
struct BiquadLoop
{
    Sample b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    Sample s1 = 0, s2 = 0;

    /** Takes a design {b0, b1, b2, a0, a1, a2} normalised as JUCE's
        coefficients object normalises it.
    */
    void design (const std::array<Sample, 6>& values) noexcept
    {
        const auto a0Inverse = values[3] != Sample() ? Sample (1) / values[3] : Sample();
        b0 = values[0] * a0Inverse;
        b1 = values[1] * a0Inverse;
        b2 = values[2] * a0Inverse;
        a1 = values[4] * a0Inverse;
        a2 = values[5] * a0Inverse;
    }

    Sample step (Sample input) noexcept
    {
        const auto output = (input * b0) + s1;
        s1 = (input * b1) - (output * a1) + s2;
        s2 = (input * b2) - (output * a2);
        return output;
    }

    void endBlock (Sample lastOutput) noexcept
    {
        juce::dsp::util::snapToZero (s1);
        juce::dsp::util::snapToZero (s2);

        if (! std::isfinite (lastOutput))
            s1 = s2 = 0;
    }
};

/** Two second-order sections with one set of coefficients (the suite's
    filters of a block share theirs), so that a loop over both channels
    keeps the coefficients in registers once.
*/
template <typename Sample>
struct StereoBiquadLoop
{
    BiquadLoop<Sample> left, right;

    void design (const std::array<Sample, 6>& values) noexcept
    {
        left.design (values);
        right.design (values);
    }

    /** Both channels' next sample, through the left section's coefficients. */
    void step (Sample inLeft, Sample inRight, Sample& outLeft, Sample& outRight) noexcept
    {
        const auto& c = left;
        outLeft = (inLeft * c.b0) + left.s1;
        outRight = (inRight * c.b0) + right.s1;
        left.s1 = (inLeft * c.b1) - (outLeft * c.a1) + left.s2;
        right.s1 = (inRight * c.b1) - (outRight * c.a1) + right.s2;
        left.s2 = (inLeft * c.b2) - (outLeft * c.a2);
        right.s2 = (inRight * c.b2) - (outRight * c.a2);
    }

    void endBlock (Sample lastLeft, Sample lastRight) noexcept
    {
        left.endBlock (lastLeft);
        right.endBlock (lastRight);
    }
};

/** JUCE's applyGainRamp over one sample at a time: the gain of each sample,
    and the increment it adds after it.
*/
template <typename Sample>
struct RampLoop
{
    Sample gain, increment;
    bool flat;

    RampLoop (Sample from, Sample to, int numSamples) noexcept
        : gain (from), increment ((to - from) / (float) numSamples), flat (from == to)
    {
    }
};

} // namespace velmora::bench
