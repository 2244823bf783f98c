/*
 * Checks that a range from makeRangeKeepingDefault converts exactly like JUCE's plain skewed range
 * and differs only in snapping, where values close to the default land on it even if it lies off
 * the grid.
 */
#include "frame/ParameterRanges.h"

#include <gtest/gtest.h>

namespace velmora::test
{

TEST (RangeKeepingDefault, MapsLikeJucesOwnSkewedRange)
{
    // Conversion does not snap: with skew 0.5, proportion 0.5 gives 0.005 + 0.245 * 0.25 =
    // 0.06625.
    const auto keeping = makeRangeKeepingDefault (0.005f, 0.25f, 0.0001f, 0.5f, 0.0630957f);
    const juce::NormalisableRange<float> plain (0.005f, 0.25f, 0.0001f, 0.5f);

    for (auto proportion : { 0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f })
        EXPECT_EQ (keeping.convertFrom0to1 (proportion), plain.convertFrom0to1 (proportion)) << proportion;

    for (auto value : { 0.005f, 0.01f, 0.1f, 0.25f })
        EXPECT_EQ (keeping.convertTo0to1 (value), plain.convertTo0to1 (value)) << value;

    EXPECT_EQ (keeping.interval, 0.0001f);
    EXPECT_EQ (keeping.skew, 0.5f);
}

TEST (RangeKeepingDefault, SnapsToTheGridExceptNextToTheDefault)
{
    // Half a step is 0.0005. 1.0002 is 0.0002 from the default and becomes 1.0; 1.0006 is 0.0006
    // away, so it goes to grid step 749, 1.0001886.
    const auto range = makeRangeKeepingDefault (0.2511886f, 3.9810717f, 0.001f, 0.4316939f, 1.0f);
    const juce::NormalisableRange<float> plain (0.2511886f, 3.9810717f, 0.001f, 0.4316939f);

    struct Case { float in, out; };
    const Case cases[] = {
        { 1.0f,        1.0f },                                  // off the grid, kept
        { 1.0002f,     1.0f },                                  // within half a step
        { 0.9996f,     1.0f },
        { 1.0006f,     plain.snapToLegalValue (1.0006f) },      // beyond it: the grid
        { 2.0f,        plain.snapToLegalValue (2.0f) },
        { -1.0f,       0.2511886f },                            // limited to the range
        { 10.0f,       3.9810717f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (range.snapToLegalValue (c.in), c.out) << c.in;

    EXPECT_NE (plain.snapToLegalValue (1.0f), 1.0f);   // why the range exists
}

} // namespace velmora::test
