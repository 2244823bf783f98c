#pragma once

namespace velmora
{

/** How the dynamics meters follow a polled value from one tick to the next. */
namespace meterBallistics
{
    /** A rise is followed by at most the factor per tick, a fall at once. */
    inline double limitedRise (double target, double previous, double factor) noexcept
    {
        return target > previous && target > previous * factor ? previous * factor : target;
    }

    /** A fall is followed by at most the factor per tick, a rise at once. */
    inline double limitedFall (double target, double previous, double factor) noexcept
    {
        return target < previous && target < previous * factor ? previous * factor : target;
    }

    /** The value, or the floor where it is lower or does not compare (NaN). */
    inline double flooredAt (double value, double floor) noexcept
    {
        return value >= floor ? value : floor;
    }
}

} // namespace velmora
