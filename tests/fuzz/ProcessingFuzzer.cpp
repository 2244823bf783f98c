// libFuzzer target: arbitrary bytes as a host's session with a product
// (ProcessingScript.h): rates, block sizes, precision, parameter values as
// hosts send them (NaN and infinities among them) and input from silence to
// NaN, infinities, denormals and 1e30. The first byte picks the product from
// the build's product list, unless VELMORA_FUZZ_PRODUCT names one.
#include "FuzzTarget.h"
#include "ProcessingRun.h"

#include <cstdint>

namespace
{
    using namespace velmora::fuzz;

    const FuzzedProduct* pinnedProduct = nullptr;
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzTarget::initialiseJuce();
    pinnedProduct = FuzzTarget::productFromEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto& products = fuzzedProducts();
    const auto& product = pinnedProduct != nullptr ? *pinnedProduct
                                                   : products[productIndexOf (data, size, products.size())];

    const auto faults = checkProcessingRun (product, data, size);
    FuzzTarget::runMessagesNowAndThen();
    FuzzTarget::abortOnFaults (product, faults);
    return 0;
}
