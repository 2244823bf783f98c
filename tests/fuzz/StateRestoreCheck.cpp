/*
 * Puts arbitrary bytes through a product's load, save and restore, and gathers what goes wrong as
 * text. A first instance takes the start state and then the bytes; what it saves goes into a
 * second, new instance, and the two are compared before both process noise. Faults do not end the
 * check, so one input can report several.
 */
#include "StateRestoreCheck.h"
#include "ParameterChecks.h"

#include "frame/StateReader.h"
#include "support/HostDriver.h"

#include <cmath>
#include <limits>

namespace velmora::fuzz
{

namespace
{
    using test::HostDriver;

    // Double precision is only a request: a product without it is prepared in single. The caller
    // owns the instance.
    std::unique_ptr<juce::AudioProcessor> prepared (const FuzzedProduct& product, bool doublePrecision)
    {
        std::unique_ptr<juce::AudioProcessor> processor (product.factory());
        HostDriver::prepare (*processor, 2, doublePrecision && processor->supportsDoublePrecisionProcessing());
        return processor;
    }

    juce::MemoryBlock savedState (juce::AudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }

    template <typename Sample>
    void checkBlocks (juce::AudioProcessor& processor, const std::string& when, std::vector<std::string>& faults)
    {
        // Input and output share one buffer, so it needs the larger count: a mono-in, stereo-out
        // product gets two channels.
        const auto numChannels = juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());

        for (int block = 0; block < 2; ++block)
        {
            auto buffer = test::makeNoise<Sample> (numChannels, 512, 0.5f, 1 + block);
            HostDriver::process (processor, buffer);

            for (int ch = 0; ch < processor.getTotalNumOutputChannels(); ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                    {
                        faults.push_back (when + ": output not finite in block " + std::to_string (block)
                                          + ", channel " + std::to_string (ch) + ", sample " + std::to_string (i));
                        // Stops at the first bad sample, since a product that has gone non-finite
                        // could otherwise add 512 faults for each channel and block.
                        return;
                    }
        }
    }

    void checkBlocks (juce::AudioProcessor& processor, const std::string& when, std::vector<std::string>& faults)
    {
        // The sample type has to match the precision the processor was prepared in, as JUCE has a
        // separate processBlock for each.
        if (processor.isUsingDoublePrecision())
            checkBlocks<double> (processor, when, faults);
        else
            checkBlocks<float> (processor, when, faults);
    }

    /** The frame takes a state only when its reader reads it and it holds a
        parameter node; anything else must change nothing.
    */
    bool frameRefuses (const void* data, std::size_t numBytes)
    {
        const auto tree = readStateTree (data, numBytes);
        // The test for a value comes first because the second half reads through the optional.
        return ! tree.has_value() || ! tree->getChildWithName ("PARAM").isValid();
    }
}

juce::MemoryBlock makeRealState (const FuzzedProduct& product)
{
    auto processor = prepared (product, false);
    // The seed is fixed, so each call gives the parameters the same values in list order. Adding
    // or moving a parameter shifts the values of those after it, and with them the saved bytes.
    juce::Random random (0x5eed);

    for (auto* parameter : processor->getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());

    return savedState (*processor);
}

std::vector<std::string> checkStateRestore (const FuzzedProduct& product, const juce::MemoryBlock& startState,
                                            const void* data, std::size_t numBytes)
{
    std::vector<std::string> faults;

    // Hosts hand over an int's worth at most.
    numBytes = juce::jmin (numBytes, (std::size_t) std::numeric_limits<int>::max());

    // Loaded in double precision where offered, restored in single: both
    // block routines run.
    auto processor = prepared (product, true);
    processor->setStateInformation (startState.getData(), (int) startState.getSize());
    // Saved again after loading rather than taken from startState, so that a product which writes
    // the same settings in other bytes is not mistaken for one that changed.
    const auto before = savedState (*processor);

    processor->setStateInformation (data, (int) numBytes);
    const auto after = savedState (*processor);

    // The bytes are read again only if the state changed. A change is a fault only when the frame
    // should have refused the bytes; products without the frame are exempt, as its rule says
    // nothing about them.
    if (product.usesFrame && after != before && frameRefuses (data, numBytes))
        faults.push_back ("a state the reader refuses changed the saved state");

    checkParameters (*processor, "loaded", faults);

    // A new instance holds nothing from the first, so a value that is missing from the saved state
    // shows up as a difference.
    auto restored = prepared (product, false);
    restored->setStateInformation (after.getData(), (int) after.getSize());
    checkParameters (*restored, "restored", faults);

    const auto& loadedParameters = processor->getParameters();
    const auto& restoredParameters = restored->getParameters();

    // Stops at the shorter list, so neither index can run past its end.
    for (int i = 0; i < juce::jmin (loadedParameters.size(), restoredParameters.size()); ++i)
    {
        const auto saved = loadedParameters[i]->getValue(), back = restoredParameters[i]->getValue();

        // The match must be exact, with no tolerance. NaN equals nothing, itself included, so a
        // NaN on either side is reported too.
        if (! (saved == back))
            faults.push_back ("parameter " + loadedParameters[i]->getName (64).toStdString() + " saved as "
                              + std::to_string (saved) + " restores as " + std::to_string (back));
    }

    // Processing comes after the comparison, so that it cannot affect the values compared.
    checkBlocks (*processor, "loaded", faults);
    checkBlocks (*restored, "restored", faults);
    return faults;
}

} // namespace velmora::fuzz
