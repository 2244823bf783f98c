/*
 * Writes five sessions for one product, each with a script of its own, and returns their bytes
 * under fixed names. An instance of the product is made first, only to count its parameters,
 * because two of the sessions have steps for every parameter.
 */
#include "ProcessingSeeds.h"
#include "ProcessingScript.h"

namespace velmora::fuzz
{

using namespace script;

std::vector<ProcessingSeed> processingSeeds (const FuzzedProduct& product, int productIndex)
{
    const std::unique_ptr<juce::AudioProcessor> processor (product.factory());
    const auto numParameters = processor->getParameters().size();

    auto defaults = ProcessingScript (productIndex, 48000.0, 512);

    for (int block = 0; block < 4; ++block)
        defaults.process (512, Signal::noise);

    // Level index 1 is a peak of 1.0; the noise before it uses the default index 0, a peak of 0.5.
    defaults.process (512, Signal::sine, 1).resetAndListen();

    // Falling from near 1 for the first to near 0 for the last, so that a
    // product's own bypass switch (listed last) stays off.
    auto moved = ProcessingScript (productIndex, 44100.0, 1024, doublePrecisionFlag);

    // With three parameters the values are 0.75, 0.5 and 0.25, so none sits at an end of its
    // range.
    for (int i = 0; i < numParameters; ++i)
        moved.setParameter (i, (float) (numParameters - i) / (float) (numParameters + 1));

    // Level index 3 is a peak of 4.0, still below recoveryPeak, so even the louder square counts
    // as ordinary input.
    moved.process (1024, Signal::square, 1).process (1024, Signal::square, 3).process (300, Signal::noise)
         .reset().process (1024, Signal::noise);

    auto automation = ProcessingScript (productIndex, 48000.0, 512);

    // A block follows each NaN, so that it is processed before the next parameter gets its own.
    for (int i = 0; i < numParameters; ++i)
        automation.setParameter (i, HostValue::nan).process (64, Signal::noise);

    // No block runs between the two infinities; the blocks after the loop meet whatever the last
    // value sent to each parameter has left.
    for (int i = 0; i < numParameters; ++i)
        automation.setParameter (i, HostValue::positiveInfinity).setParameter (i, HostValue::negativeInfinity);

    automation.process (512, Signal::noise).process (512, Signal::noise).resetAndListen();

    auto hostile = ProcessingScript (productIndex, 96000.0, 256, monoFlag);

    for (auto signal : { Signal::nan, Signal::positiveInfinity, Signal::negativeInfinity, Signal::huge,
                         Signal::oneNan, Signal::oneHuge, Signal::denormals })
        hostile.process (256, signal);

    for (int block = 0; block < 12; ++block)
        hostile.process (256, Signal::noise);

    hostile.resetAndListen();

    // Each prepareAgain has to come before the blocks that need its size: under a largest block of
    // 1, a size of 4096 would be read modulo 2, as an empty block.
    auto ratesAndSizes = ProcessingScript (productIndex, 8000.0, 1);
    ratesAndSizes.process (1, Signal::noise).process (0, Signal::noise).process (1, Signal::square)
                 .prepareAgain (384000.0, 4096).process (4096, Signal::noise).process (4095, Signal::sine)
                 .releaseAndPrepare().process (4096, Signal::square)
                 .prepareAgain (22050.0, 17).process (17, Signal::noise).process (3, Signal::noise)
                 .processBypassed (17, Signal::noise).process (17, Signal::noise).resetAndListen();

    return { { "defaults", defaults.block() },
             { "every-parameter-moved", moved.block() },
             { "non-finite-automation", automation.block() },
             { "hostile-input", hostile.block() },
             { "rates-and-sizes", ratesAndSizes.block() } };
}

} // namespace velmora::fuzz
