#pragma once

#include "dynamics/DynamicsProcessor.h"
#include "support/HostDriver.h"
#include "support/ParameterSurface.h"

#include <functional>
#include <memory>

namespace velmora::test
{

/** What a host and the tests may expect of one dynamics product, written out
    from what the product is meant to be rather than read from its code.
*/
struct DynamicsProduct
{
    const char* name;
    std::function<std::unique_ptr<DynamicsFrame>()> create;
    std::vector<ParameterRow> parameters;

    int numPrograms;
    int timerPeriodMs;
    int gainHistoryLength;
    double clipGuardFactor;
    float hostMeterOnReset;          // normalised value that reset() sends
    HistoryOnReset historyOnReset;
    bool resetsOnPrepare;            // else prepareToPlay only clears the meters
    bool comparesChannelSets;        // else only the channel counts must match
};

/** Sibo, Squeezel, Ceilor, Thumpa and Zingo!. */
const std::vector<DynamicsProduct>& dynamicsProducts();

} // namespace velmora::test
