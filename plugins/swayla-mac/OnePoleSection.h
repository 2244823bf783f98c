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

    /** A NaN or infinity would otherwise circulate in the state for ever:
        such a state starts again from silence.
    */
    void restartIfNotFinite() noexcept
    {
        if (! (std::isfinite (x1) && std::isfinite (y1)))
            x1 = y1 = 0.0;
    }
};

} // namespace swaylamac
