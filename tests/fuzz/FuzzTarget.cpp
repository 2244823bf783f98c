/*
 * Surrounds the inputs of a fuzz run: JUCE is started and the product choice read before the first
 * input, then after an input the message queue may get a turn and the fault check comes last,
 * since it does not return when there are faults.
 */
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

namespace velmora::fuzz
{

void FuzzTarget::initialiseJuce()
{
    static auto* juce = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juce);
}

const FuzzedProduct* FuzzTarget::productFromEnvironment()
{
    const auto* wanted = std::getenv ("VELMORA_FUZZ_PRODUCT");

    if (wanted == nullptr)
        return nullptr;

    juce::StringArray names;

    for (const auto& p : fuzzedProducts())
    {
        // The pointer goes into the list itself, so the list must outlive the caller's use of it.
        if (p.target == wanted)
            return &p;

        names.add (p.target);
    }

    std::fprintf (stderr, "VELMORA_FUZZ_PRODUCT is \"%s\"; the products are: %s\n",
                  wanted, names.joinIntoString (" ").toRawUTF8());
    std::exit (2);
}

void FuzzTarget::runMessagesNowAndThen()
{
    static int inputs = 0;

    // The count runs across inputs: the 64th and the 128th run the queue, those between do not.
    if (++inputs % 64 == 0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
}

void FuzzTarget::abortOnFaults (const FuzzedProduct& product, const std::vector<std::string>& faults)
{
    if (faults.empty())
        return;

    for (const auto& fault : faults)
        std::fprintf (stderr, "%s: %s\n", product.target.toRawUTF8(), fault.c_str());

    std::abort();
}

} // namespace velmora::fuzz
