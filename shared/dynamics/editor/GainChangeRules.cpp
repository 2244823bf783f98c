/*
 * Holds the meter's calculations apart from its component: the timer takes bar targets and label
 * text from here, painting takes the scale, colours and shapes. The functions keep no changing
 * state.
 */
#include "GainChangeRules.h"
#include "AutomationButtons.h"
#include "MeterBallistics.h"
#include "MeterColours.h"
#include "VUMeterRules.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace velmora
{

namespace gainChangeRules
{
    using juce::Decibels;

    Targets targetsFor (double meterGain, double minGain) noexcept
    {
        // With a floor of 0.224, a gain of 1.5 gives { 1.5, 1.0 } and 0.1 gives { 1.0, 0.224 }.
        if (meterGain > 1.0)
            return { meterGain, 1.0 };

        return { 1.0, meterBallistics::flooredAt (meterGain, minGain) };
    }

    MeterScale scaleFor (double height) noexcept
    {
        // The range below 0 dB is passed as a positive size, hence the abs: about 6 up and 13
        // down.
        return { height,
                 Decibels::gainToDecibels (Decibels::decibelsToGain (maxDb)),
                 std::abs (Decibels::gainToDecibels (Decibels::decibelsToGain (minDb))) };
    }

    juce::Colour boostColour (double boostGain)
    {
        // The limit is about 1.41 and the comparison strict.
        return juce::Colour (boostGain > std::pow (10.0, 0.15) ? 0xffee82ee : 0xff0000ff);
    }

    juce::ColourGradient cutGradient (const MeterScale& scale)
    {
        // Both x values are 0, so the colours run vertically. At height 170 they go from y 116 to
        // 161, with yellow near 139, about -9.5 dB.
        juce::ColourGradient gradient (juce::Colour (meterColours::green), 0.0f, (float) (scale.height - scale.yOf (0.0)),
                                       juce::Colour (meterColours::red), 0.0f, (float) scale.yOf (-12.0),
                                       false);
        gradient.addColour (0.5, juce::Colour (meterColours::yellow));
        return gradient;
    }

    juce::Colour peakIndicatorColour (bool automationEnabled, bool automationWrite)
    {
        if (! automationEnabled)
            return juce::Colour (meterColours::white);

        return juce::Colour (automationWrite ? AutomationButtonsComponent::writeLitColour
                                             : AutomationButtonsComponent::readLitColour);
    }

    juce::Path peakIndicator (float y, float meterWidth)
    {
        juce::Path path;
        // The line starts at x 7, one pixel inside this triangle's tip, and ends at the other's.
        path.addTriangle (0.0f, y - 9.0f, 0.0f, y + 9.0f, 8.0f, y);

        // A meter too narrow for the line between the triangles gets none.
        if (meterWidth > 15.0f)
            path.addRectangle (7.0f, y, meterWidth - 15.0f, 1.0f);

        path.addTriangle (meterWidth, y - 9.0f, meterWidth, y + 9.0f, meterWidth - 8.0f, y);
        return path;
    }

    const std::array<double, 4>& tickLevels()
    {
        // Built on the first call and kept, so the returned reference stays valid.
        static const std::array<double, 4> levels { 3.0, -3.0, -6.0, -9.0 };
        return levels;
    }

    juce::String labelText (double gain)
    {
        return vuMeterRules::maxHoldText (Decibels::gainToDecibels (gain));
    }
}

} // namespace velmora
