/*
 * Reads back the parameters of a processor and appends one line to the caller's list for each
 * value out of bounds, looking at up to three views of a parameter: normalised, converted to its
 * own range, and the raw value the frame holds.
 */
#include "ParameterChecks.h"

#include "frame/ProcessorFrame.h"

#include <cmath>

namespace velmora::fuzz
{

void checkParameters (juce::AudioProcessor& processor, const std::string& when, std::vector<std::string>& faults)
{
    auto fault = [&] (const juce::String& name, const juce::String& what)
    {
        faults.push_back (when + ": parameter " + name.toStdString() + " " + what.toStdString());
    };

    auto* frame = dynamic_cast<ProcessorFrame*> (&processor);

    for (auto* parameter : processor.getParameters())
    {
        const auto name = parameter->getName (64);
        const auto value = parameter->getValue();

        // The finite test is needed beside the bounds: NaN compares false with both, so the bounds
        // alone would let it pass.
        if (! std::isfinite (value) || value < 0.0f || value > 1.0f)
            fault (name, "has the normalised value " + juce::String (value));

        // Its text is what a host shows: it must be there for any value.
        [[maybe_unused]] const auto text = parameter->getCurrentValueAsText();

        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        // Without a range there is nothing further to compare, so such a parameter gets only the
        // normalised and text checks.
        if (ranged == nullptr)
            continue;

        const auto& range = ranged->getNormalisableRange();
        const auto plain = ranged->convertFrom0to1 (value);

        if (! std::isfinite (plain) || plain < range.start || plain > range.end)
            fault (name, "has the value " + juce::String (plain));

        // What the processor's audio code reads.
        if (frame != nullptr)
            if (auto* raw = frame->valueTreeState.getRawParameterValue (ranged->getParameterID()))
                if (const auto v = raw->load(); ! std::isfinite (v) || v < range.start || v > range.end)
                    fault (name, "reads as " + juce::String (v) + " on the audio thread");
    }
}

} // namespace velmora::fuzz
