// libFuzzer target: arbitrary bytes as one product's saved state. The
// product is named by VELMORA_FUZZ_PRODUCT (its CMake name, as in
// plugins/CMakeLists.txt); its real saved state is what each input is loaded
// over.
#include "FuzzTarget.h"
#include "StateRestoreCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
    using namespace velmora::fuzz;

    const FuzzedProduct* product = nullptr;
    juce::MemoryBlock startState;
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzTarget::initialiseJuce();
    product = FuzzTarget::productFromEnvironment();

    if (product == nullptr)
    {
        std::fprintf (stderr, "Set VELMORA_FUZZ_PRODUCT to the product whose state to fuzz\n");
        std::exit (2);
    }

    startState = makeRealState (*product);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto faults = checkStateRestore (*product, startState, data, size);
    FuzzTarget::runMessagesNowAndThen();
    FuzzTarget::abortOnFaults (*product, faults);
    return 0;
}
