#pragma once

#include "support/BuiltProducts.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace velmora::test
{

/** How a stress case reaches a product: through a host's loading of one of
    its built plug-in files, or as the product's processor made in-process
    by its factory.
*/
enum class Access { vst3, vst2, inProcess };

/** One row of the stress tables: a product of the build and how it is reached. */
struct StressTarget
{
    BuiltProduct product;
    Access access;

    /** A new instance, loaded as a host loads it (or made by the factory);
        null with the reason in error.
    */
    std::unique_ptr<juce::AudioProcessor> create (double sampleRate, int blockSize, juce::String& error) const;

    /** The parameters the product declares itself: what a hosted instance
        lists first, before anything the host adds (a bypass, a program).
    */
    int numOwnParameters() const;

    /** The parameters a host sets and a saved state carries: the product's own,
        except those the product writes itself (its meters for the host).
    */
    std::vector<int> hostSetParameters() const;

    /** Whether blocks longer than the prepared maximum are sent. Not through
        VST3: its hosts must not exceed the maxSamplesPerBlock they set up,
        and JUCE 7.0.5's VST3 client, which every product's VST3 build
        carries, copies such a block past the end of its scratch buffers.
    */
    bool takesBlocksBeyondThePreparedMaximum() const    { return access != Access::vst3; }

    /** Whether the heap allocations inside processBlock are the product's
        alone. Not through VST3: JUCE 7.0.5's VST3 hosting itself allocates
        its channel-pointer lists in every block after a re-prepare. The
        product's own blocks are counted through VST2 and in-process.
    */
    bool allocationsAreTheProducts() const    { return access != Access::vst3; }

    const char* accessName() const;
};

/** Every product of the build through every plug-in format it is built in. */
std::vector<StressTarget> hostedTargets();

/** As hostedTargets(), and every product in-process as well. */
std::vector<StressTarget> everyTarget();

void PrintTo (const StressTarget& target, std::ostream* os);

struct StressTargetName
{
    std::string operator() (const ::testing::TestParamInfo<StressTarget>& info) const;
};

} // namespace velmora::test
