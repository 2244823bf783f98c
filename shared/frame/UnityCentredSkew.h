#pragma once

namespace velmora
{

/** The skew of a NormalisableRange over linear gains from minDb to maxDb that
    puts gain 1.0 (0 dB) at the middle of a control's travel. A bound at or
    below -100 dB counts as gain 0. Computed in single precision.
*/
float skewForUnityCentre (float minDb, float maxDb) noexcept;

} // namespace velmora
