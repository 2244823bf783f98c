/*
 * Places and fills the edge ticks and clip marks in whatever colour the caller has set on the
 * Graphics beforehand.
 */
#include "MeterMarks.h"

namespace velmora
{

namespace meterMarks
{
    void drawTickPair (juce::Graphics& g, double y, double meterWidth)
    {
        g.fillRect (juce::Rectangle<double> (0.0, y, 8.0, 1.0).toFloat());
        g.fillRect (juce::Rectangle<double> (meterWidth - 8.0, y, 8.0, 1.0).toFloat());
    }

    juce::Rectangle<int> clipMarkArea (int channel, int meterWidth, int numChannels) noexcept
    {
        // Rejecting a channel count below 1 here also protects the division that follows.
        if (numChannels < 1 || channel < 0 || channel >= juce::jmin (numChannels, maxChannels))
            return {};

        // Whole pixels: 100 pixels for 3 channels give shares of 33, with marks 31 wide at x = 1,
        // 34 and 67.
        const auto share = meterWidth / numChannels;
        return { 1 + channel * share, 0, juce::jmax (0, share - 2), 6 };
    }

    void drawClipMarks (juce::Graphics& g, int meterWidth, int numChannels, const ClipFlags& flags)
    {
        for (int i = 0; i < juce::jmin (numChannels, maxChannels); ++i)
            if (flags[(size_t) i].get())
                g.fillRect (clipMarkArea (i, meterWidth, numChannels));
    }
}

} // namespace velmora
