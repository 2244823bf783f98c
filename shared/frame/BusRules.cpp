/*
 * Decides whether a proposed bus layout suits a product, looking only at the main input and
 * output. A missing main bus counts as zero channels, which no rule accepts.
 */
#include "BusRules.h"

namespace velmora
{

static bool isMonoOrStereo (int numChannels) noexcept
{
    return numChannels == 1 || numChannels == 2;
}

bool followsBusRule (BusRule rule, const juce::AudioProcessor::BusesLayout& layout) noexcept
{
    const auto numIns = layout.getMainInputChannels();
    const auto numOuts = layout.getMainOutputChannels();

    switch (rule)
    {
        // Compares speaker arrangements, so two different two-channel sets fail here yet pass the
        // count rule below.
        case BusRule::equalMonoOrStereoSets:
            return layout.getMainInputChannelSet() == layout.getMainOutputChannelSet() && isMonoOrStereo (numIns);

        case BusRule::equalMonoOrStereoCounts:
            return numIns == numOuts && isMonoOrStereo (numIns);

        case BusRule::monoOrStereoIntoStereo:
            return isMonoOrStereo (numIns) && numOuts == 2;
    }

    return false;
}

} // namespace velmora
