#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora
{

/** The name the information box gives a plug-in format: "VST", "VST3", "AU"
    or "AAX", and "???" for any format the suite is not built as.
*/
juce::String formatNameOf (juce::AudioProcessor::WrapperType);

/** The text of the information box: format and version, the computer's host
    name, the sample rate, the precision and the maker's lines, eight lines
    joined by "\r\n" with no line end after the last.
*/
juce::String informationText (juce::AudioProcessor::WrapperType format, const juce::String& version,
                              const juce::String& computerName, double sampleRate, bool doublePrecision);

/** Shows the text in JUCE's asynchronous information message box. */
void showInformationBox (const juce::String& text);

} // namespace velmora
