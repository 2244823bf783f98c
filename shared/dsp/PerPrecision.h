#pragma once

#include <type_traits>

namespace velmora
{

/** One Thing per sample type, of which only the one of the precision the host
    chose is prepared: buffers and filters of the other precision stay small.

    @code
    PerPrecision<juce::AudioBuffer> delayLines;
    delayLines.prepare (isUsingDoublePrecision(), [n] (auto& lines) { lines.setSize (2, n); });
    auto& lines = delayLines.get<Sample>();
    @endcode
*/
template <template <typename> class Thing>
class PerPrecision
{
public:
    template <typename Sample>
    Thing<Sample>& get() noexcept
    {
        if constexpr (std::is_same_v<Sample, float>) return single; else return twice;
    }

    template <typename Sample>
    const Thing<Sample>& get() const noexcept
    {
        if constexpr (std::is_same_v<Sample, float>) return single; else return twice;
    }

    /** Calls prepareThing on the Thing of the given precision, which from now
        on counts as the prepared one.
    */
    template <typename Prepare>
    void prepare (bool doublePrecision, Prepare&& prepareThing)
    {
        prepared = true;
        preparedDouble = doublePrecision;

        if (doublePrecision)
            prepareThing (twice);
        else
            prepareThing (single);
    }

    /** Whether the last prepare() was for this sample type. */
    template <typename Sample>
    bool isPrepared() const noexcept
    {
        return prepared && preparedDouble == std::is_same_v<Sample, double>;
    }

    /** Calls fn on the prepared Thing; nothing before the first prepare(). */
    template <typename Fn>
    void forPrepared (Fn&& fn)
    {
        if (! prepared)
            return;

        if (preparedDouble)
            fn (twice);
        else
            fn (single);
    }

private:
    Thing<float> single;
    Thing<double> twice;
    bool prepared = false, preparedDouble = false;
};

} // namespace velmora
