/*
 * Pairs the products of the build with the ways to reach them, and makes the instance a test
 * drives. hostedTargets() and everyTarget() build the rows, create() turns a row into a processor,
 * and the parameter queries ask a fresh in-process instance instead, whatever the row's access.
 * The printing and naming functions label a row in test output.
 */
#include "StressTarget.h"

#include "PluginLoader.h"

namespace velmora::test
{

std::unique_ptr<juce::AudioProcessor> StressTarget::create (double sampleRate, int blockSize, juce::String& error) const
{
    switch (access)
    {
        case Access::vst3:
        {
            juce::VST3PluginFormat format;
            return PluginLoader::load (format, product.vst3Bundle, sampleRate, blockSize, error);
        }

        case Access::vst2:
        {
            juce::VSTPluginFormat format;
            return PluginLoader::load (format, product.vst2File, sampleRate, blockSize, error);
        }

        case Access::inProcess:
            break;
    }

    return product.create();
}

int StressTarget::numOwnParameters() const
{
    return product.create()->getParameters().size();
}

// Tells by category alone: whatever is neither generic nor an input or output gain counts as a
// meter.
static bool isMeter (const juce::AudioProcessorParameter& parameter)
{
    const auto category = parameter.getCategory();
    return category != juce::AudioProcessorParameter::genericParameter
        && category != juce::AudioProcessorParameter::inputGain
        && category != juce::AudioProcessorParameter::outputGain;
}

std::vector<int> StressTarget::hostSetParameters() const
{
    // Held in a local because the instance owns its parameters and must outlive the loop; the
    // indices are then used on hosted instances too.
    const auto local = product.create();
    std::vector<int> indices;

    for (auto* parameter : local->getParameters())
        if (! isMeter (*parameter))
            indices.push_back (parameter->getParameterIndex());

    return indices;
}

const char* StressTarget::accessName() const
{
    switch (access)
    {
        case Access::vst3:      return "VST3";
        case Access::vst2:      return "VST2";
        case Access::inProcess: break;
    }

    return "InProcess";
}

std::vector<StressTarget> hostedTargets()
{
    std::vector<StressTarget> targets;

    for (const auto& product : builtProducts())
    {
        if (product.hasVst3())
            targets.push_back ({ product, Access::vst3 });

        targets.push_back ({ product, Access::vst2 });
    }

    return targets;
}

std::vector<StressTarget> everyTarget()
{
    auto targets = hostedTargets();

    for (const auto& product : builtProducts())
        targets.push_back ({ product, Access::inProcess });

    return targets;
}

void PrintTo (const StressTarget& target, std::ostream* os)
{
    PrintTo (target.product, os);
    *os << ", " << target.accessName();
}

std::string StressTargetName::operator() (const ::testing::TestParamInfo<StressTarget>& info) const
{
    // The access suffix keeps the rows of one product apart, as GoogleTest wants unique names of
    // letters, digits and underscores.
    return productTestName (info.param.product) + "_" + info.param.accessName();
}

} // namespace velmora::test
