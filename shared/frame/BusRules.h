#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora
{

/** The channel layouts a product accepts on its main buses. */
enum class BusRule
{
    equalMonoOrStereoSets,      // the same channel set in and out, one or two channels
    equalMonoOrStereoCounts,    // the same number of channels in and out, one or two
    monoOrStereoIntoStereo      // one or two channels in, exactly two out
};

/** True when the layout's main buses follow the rule; a missing bus counts as
    no channels.
*/
bool followsBusRule (BusRule rule, const juce::AudioProcessor::BusesLayout& layout) noexcept;

} // namespace velmora
