#pragma once

#include <array>

namespace scopio
{

/** The transform Scopio's analysis runs: 2^12 = 4096 points. */
inline constexpr int fftOrder = 12;
inline constexpr int fftSize = 1 << fftOrder;
inline constexpr int numFrameChannels = 2;

/** One frame per channel as the editor transforms it in place: 4096 samples
    followed by 4096 zeros, the workspace of the frequency-only transform.
*/
using AnalysisFrame = std::array<std::array<float, 2 * fftSize>, numFrameChannels>;

} // namespace scopio
