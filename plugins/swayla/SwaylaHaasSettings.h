#pragma once

/** What a pan position does at a sample rate: the channel on the side away
    from the pan is low-passed, delayed by 0.05 ms per pan unit and brought
    down by up to 30 %, while the other passes unchanged.
*/
struct SwaylaHaasSettings
{
    int processedChannel;   // 0 (left) for a pan of 0 or to the right, 1 (right) for a pan to the left
    double cutOffHz;        // 20 kHz at the centre, 10 kHz at ±10, kept below Nyquist
    int delaySamples;       // truncated: 24 at ±10 and 48 kHz
    double gain;            // 1.0 at the centre, 0.7 at ±10

    /** The settings of a pan position from -10 to +10 at a sample rate. */
    static SwaylaHaasSettings forPan (double pan, double sampleRate) noexcept;

    /** The pan processing uses: the parameter's value, or the centre when it
        is not a finite number.
    */
    static double usablePan (double pan) noexcept;
};
