#pragma once

#include "FuzzedProduct.h"

#include <string>
#include <vector>

namespace velmora::fuzz
{

/** What both fuzz targets do around their inputs. */
struct FuzzTarget
{
    /** JUCE's message manager for the processors, never shut down: a static
        would shut JUCE down after JUCE's own statics are gone.
    */
    static void initialiseJuce();

    /** The product named by VELMORA_FUZZ_PRODUCT (its CMake name, as in
        plugins/CMakeLists.txt); null when the variable is unset. An unknown
        name ends the program with the names there are.
    */
    static const FuzzedProduct* productFromEnvironment();

    /** Timers of the instances an input made post to the message queue: run
        it now and then, so that it does not grow over a long run.
    */
    static void runMessagesNowAndThen();

    /** Prints the faults and aborts, so that libFuzzer keeps the input;
        returns when there are none.
    */
    static void abortOnFaults (const FuzzedProduct& product, const std::vector<std::string>& faults);
};

} // namespace velmora::fuzz
