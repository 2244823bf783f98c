#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

namespace swaylamac
{

/** A first-order section in double precision: y = c2 y1 + (c1 x1 + c0 x).
    The designs are the bilinear transform of a first-order analogue
    section, without frequency prewarping.
*/
struct OnePoleSection
{
    double c0 = 0.0, c1 = 0.0, c2 = 0.0;    // coefficients
    double x1 = 0.0, y1 = 0.0;              // previous input and output

    double step (double x) noexcept
    {
        const auto y = c2 * y1 + (c1 * x1 + c0 * x);
        x1 = x;
        y1 = y;
        return y;
    }

    /** At 0 Hz the section holds its last output (c0 = c1 = 0, c2 = 1). */
    void makeLowPass (double cutOffHz, double sampleRate) noexcept
    {
        const auto w = juce::MathConstants<double>::twoPi * cutOffHz;
        c0 = c1 = w / (2.0 * sampleRate + w);
        c2 = (2.0 * sampleRate - w) / (2.0 * sampleRate + w);
    }

    void makeHighPass (double cutOffHz, double sampleRate) noexcept
    {
        const auto w = juce::MathConstants<double>::twoPi * cutOffHz;
        c0 = 2.0 * sampleRate / (w + 2.0 * sampleRate);
        c1 = -c0;
        c2 = (2.0 * sampleRate - w) / (2.0 * sampleRate + w);
    }

    /** Far beyond the largest float (3.4e38): no finite input drives a
        section's state this far. Only an input that is not finite, or a
        design that is not stable, gets it there.
    */
    static constexpr double stateLimit = 1.0e40;

    /** A state that no finite input can give (a NaN, an infinity, or a value
        beyond stateLimit) would otherwise circulate for ever: such a state
        starts again from silence.
    */
    void restartIfOutOfBounds() noexcept
    {
        if (! (std::abs (x1) <= stateLimit && std::abs (y1) <= stateLimit))
            clear();
    }

    /** Silence: what the section holds when it starts. */
    void clear() noexcept
    {
        x1 = y1 = 0.0;
    }
};

} // namespace swaylamac
