#pragma once

/** How long Echor's echoes stay audible after the input stops: the tail a
    host reads, so that an offline render, or a host that suspends plug-ins
    on silence, keeps the echoes until they have died away.

    Each pass through a side's loop scales an echo by the feedback and by the
    low-pass, whose Q of 1 lifts it to 2 / sqrt 3 near 0.7 of the cut-off,
    whatever the cut-off: the slowest part of an echo falls by
    g = feedback x 2 / sqrt 3 per delay time. A sustained input builds up in
    the loop to at most 1 / (1 - g) times its level. In the n-th delay time
    after the input stops, a side's output is therefore at most

        through gain x wet gain x g^(n - 1) / (1 - g)

    times a full-scale input, and its tail ends with the last delay time in
    which that bound still reaches -60 dB. Where g is 1 or more the loop does
    not decay (it grows until the ring's bound holds it): the tail is infinite.
*/
namespace echoTail
{
    /** One side's settings, in its parameters' own units. */
    struct Side
    {
        float delayMs;
        float feedback;
        float wetDry;       // 0 wet only, 0.5 both at full level, 1 dry only
    };

    /** The longer of the two sides' tails in seconds, for a signal that passes
        a gain of throughGain (input times output gain) around the delay;
        infinity where a loop does not decay, or where a value is not a number.
    */
    double seconds (const Side& left, const Side& right, double throughGain) noexcept;
}
