// libFuzzer target: arbitrary bytes as one product's saved state. The
// product is named by VELMORA_FUZZ_PRODUCT (its CMake name, as in
// plugins/CMakeLists.txt); its real saved state is what each input is loaded
// over.
#include "StateRestoreCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace velmora::fuzz
{
    const std::vector<StateProduct>& fuzzedProducts();    // generated from the build's product list
}

namespace
{
    using namespace velmora::fuzz;

    const StateProduct* product = nullptr;
    juce::MemoryBlock startState;
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // The processors need the message manager. Never destroyed: a static
    // initialiser would shut JUCE down after JUCE's own statics are gone.
    static auto* juce = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juce);

    const juce::String wanted (std::getenv ("VELMORA_FUZZ_PRODUCT"));
    juce::StringArray names;

    for (const auto& p : fuzzedProducts())
    {
        names.add (p.target);

        if (p.target == wanted)
            product = &p;
    }

    if (product == nullptr)
    {
        std::fprintf (stderr, "Set VELMORA_FUZZ_PRODUCT to one of: %s\n", names.joinIntoString (" ").toRawUTF8());
        std::exit (2);
    }

    startState = makeRealState (*product);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto faults = checkStateRestore (*product, startState, data, size);

    // Timers of the instances made post to the message queue: let it run now
    // and then, so that it does not grow over a long run.
    static int inputs = 0;

    if (++inputs % 64 == 0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (0);

    if (faults.empty())
        return 0;

    for (const auto& fault : faults)
        std::fprintf (stderr, "%s: %s\n", product->target.toRawUTF8(), fault.c_str());

    std::abort();
}
