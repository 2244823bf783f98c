/*
 * Builds the information box's text from values passed in, and shows a given text in a message
 * box. The text function reads no processor or system state, so its caller gathers the format,
 * version, host name, rate and precision first.
 */
#include "InformationText.h"
#include "MakerDetails.h"

namespace velmora
{

juce::String formatNameOf (juce::AudioProcessor::WrapperType format)
{
    switch (format)
    {
        case juce::AudioProcessor::wrapperType_VST:         return "VST";
        case juce::AudioProcessor::wrapperType_VST3:        return "VST3";
        case juce::AudioProcessor::wrapperType_AudioUnit:   return "AU";
        case juce::AudioProcessor::wrapperType_AAX:         return "AAX";
        // These formats are listed although they share the default's result; the default also
        // covers enumerators not named here.
        case juce::AudioProcessor::wrapperType_Undefined:
        case juce::AudioProcessor::wrapperType_AudioUnitv3:
        case juce::AudioProcessor::wrapperType_Standalone:
        case juce::AudioProcessor::wrapperType_Unity:
        case juce::AudioProcessor::wrapperType_LV2:
        default:                                            return "???";
    }
}

juce::String informationText (juce::AudioProcessor::WrapperType format, const juce::String& version,
                              const juce::String& computerName, double sampleRate, bool doublePrecision)
{
    juce::StringArray lines;
    // For a VST3 build with version 1.2.0 the line reads "VST3 V1.2.0".
    lines.add (formatNameOf (format) + " V" + version);
    lines.add ("Computer Name: " + computerName);
    lines.add ("Sample Rate: " + juce::String (sampleRate));
    // The explicit juce::String is needed: a literal plus the conditional's const char* would add
    // two pointers and not compile.
    lines.add (juce::String ("Double Precision: ") + (doublePrecision ? "Yes" : "No"));
    lines.add (juce::String::repeatedString ("-", 31));
    lines.add ("VELMORA");
    lines.add (maker::webAddress());
    lines.add ("Contact: " + maker::contactEmail());
    return lines.joinIntoString ("\r\n");
}

// The call returns before the user closes the box, and no answer is passed back.
void showInformationBox (const juce::String& text)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, "Plugin Information", text);
}

} // namespace velmora
