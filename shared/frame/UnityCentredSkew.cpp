/*
 * Turns both decibel bounds into gains, then solves ((1 - gMin) / (gMax - gMin))^skew = 0.5 for
 * the skew.
 */
#include "UnityCentredSkew.h"

#include <cmath>

namespace velmora
{

static float gainFromDecibels (float db) noexcept
{
    return db > -100.0f ? std::pow (10.0f, db * 0.05f) : 0.0f;
}

float skewForUnityCentre (float minDb, float maxDb) noexcept
{
    const auto gMin = gainFromDecibels (minDb);
    const auto gMax = gainFromDecibels (maxDb);

    // Needs minDb < 0 < maxDb; gains 0 and 2 give log 0.5 / log 0.5 = 1, a linear control.
    return std::log (0.5f) / std::log ((1.0f - gMin) / (gMax - gMin));
}

} // namespace velmora
