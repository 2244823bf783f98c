#include "SwaylaHaasSettings.h"

#include "dsp/SharedCoefficientFilters.h"

#include <cmath>

double SwaylaHaasSettings::usablePan (double pan) noexcept
{
    return std::isfinite (pan) ? pan : 0.0;
}

SwaylaHaasSettings SwaylaHaasSettings::forPan (double pan, double sampleRate) noexcept
{
    pan = usablePan (pan);
    const auto amount = std::abs (pan);

    SwaylaHaasSettings settings;
    settings.processedChannel = pan < 0.0 ? 1 : 0;

    // Below 40 kHz the cut-off near the centre would reach Nyquist, where the
    // low-pass design stops being one.
    settings.cutOffHz = velmora::limitBelowNyquist (20000.0 - amount * 1000.0, sampleRate);
    settings.delaySamples = (int) (amount * sampleRate * 0.00005);
    settings.gain = 1.0 - std::abs (pan * 0.1) * 0.3;
    return settings;
}
