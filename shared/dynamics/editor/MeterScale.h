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

    /** The same, kept within one height above the top edge however high the
        level: a shape reaching past the top is clipped there, and an infinite
        level must still make a finite shape (the framework draws none for an
        infinite one).
    */
    double yWithinReach (double decibels) const noexcept
    {
        const auto y = yOf (decibels);
        return y > -height ? y : -height;
    }
};

} // namespace velmora
