#pragma once

namespace velmora
{

/** A vertical decibel scale over a meter's height: dbTop decibels above the
    0 dB line and dbBottom below it, the bottom edge at -dbBottom.
*/
struct MeterScale
{
    double height = 0.0;
    double dbTop = 0.0;
    double dbBottom = 0.0;

    double pixelsPerDb() const noexcept             { return height / (dbTop + dbBottom); }

    /** Distance of a level from the top of the scale. */
    double yOf (double decibels) const noexcept     { return height - (decibels + dbBottom) * pixelsPerDb(); }
};

} // namespace velmora
