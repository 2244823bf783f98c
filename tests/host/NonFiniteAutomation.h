#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora::test
{

/** What a host's automation sends that is no number. */
enum class NonFinite { nan, positiveInfinity, negativeInfinity };

const char* nameOf (NonFinite value);
float valueOf (NonFinite value);

/** A built plug-in loaded through a format's hosting beside an instance of
    the product in-process, both prepared in single precision at the same
    rate and block size with every parameter spread over its range, and fed
    the same blocks (a different signal on each channel).
*/
class AutomationPair
{
public:
    AutomationPair (juce::AudioPluginInstance& hostedPlugin, juce::AudioProcessor& inProcess,
                    double sampleRate, int blockSize);

    /** The in-process instance's own parameters (the hosted one may list a
        format's bypass after them).
    */
    int numParameters() const;

    /** Sets a parameter of the hosted plug-in, as the host's automation does. */
    void automate (int index, float normalisedValue);

    /** Processes blocks on both sides: empty when every output sample is
        finite and the two outputs are the same, else what differs.
    */
    juce::String processAndCompare (int numBlocks);

    /** The normalised value the hosted plug-in reports. */
    float hostedValue (int index) const;

private:
    void setBoth (int index, float normalisedValue);

    juce::AudioPluginInstance& hosted;
    juce::AudioProcessor& local;
    const double rate;
    const int blockSize;
    juce::int64 position = 0;
};

} // namespace velmora::test
