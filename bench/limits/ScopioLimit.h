#pragma once

#include "LimitLoop.h"

#include "AnalysisFrame.h"

namespace velmora::bench
{

/** The FIFO of Scopio's limit, in either precision. */
struct ScopioFifo
{
    std::array<std::array<float, scopio::fftSize>, 2> fifo {};
    int index = 0;
};

/** Scopio's block: both channels appended to the two FIFO rows, a run at a
    time, and a full FIFO copied into the frame for the editor unless the
    last one still waits (in the count no editor takes one).
*/
template <typename Sample>
class ScopioLimit final : public LimitLoop<Sample>,
                          public ScopioFifo
{
public:
    explicit ScopioLimit (juce::AudioProcessor&) {}

    void process (Sample* const* io, int n) noexcept override
    {
        for (int done = 0; done < n;)
        {
            if (index >= scopio::fftSize)
            {
                if (! frameWaits)
                {
                    for (size_t ch = 0; ch < frame.size(); ++ch)
                    {
                        std::copy (fifo[ch].begin(), fifo[ch].end(), frame[ch].begin());
                        std::fill (frame[ch].begin() + scopio::fftSize, frame[ch].end(), 0.0f);
                    }

                    frameWaits = true;
                }

                index = 0;
            }

            const auto run = juce::jmin (n - done, scopio::fftSize - index);

            for (size_t ch = 0; ch < fifo.size(); ++ch)
                std::copy (io[ch] + done, io[ch] + done + run, fifo[ch].data() + index);

            index += run;
            done += run;
        }
    }

private:
    scopio::AnalysisFrame frame {};
    bool frameWaits = false;
};

} // namespace velmora::bench
