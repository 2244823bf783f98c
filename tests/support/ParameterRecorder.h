#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

namespace velmora::test
{

/** Records what a parameter tells its listeners, in order: the values as they
    were sent (before the parameter limits or snaps them) and the gestures.
*/
struct ParameterRecorder final : public juce::AudioProcessorParameter::Listener
{
    explicit ParameterRecorder (juce::AudioProcessorParameter& p) : parameter (p)    { parameter.addListener (this); }
    ~ParameterRecorder() override                                                   { parameter.removeListener (this); }

    void parameterValueChanged (int, float value) override         { events.push_back ("value"); values.push_back (value); }
    void parameterGestureChanged (int, bool starting) override     { events.push_back (starting ? "begin" : "end"); }

    juce::AudioProcessorParameter& parameter;
    std::vector<std::string> events;
    std::vector<float> values;
};

} // namespace velmora::test
