#pragma once

#include <juce_core/juce_core.h>

namespace velmora::test
{

/** Debian's Ardour run headless, as an independent VST2 host: its Linux VST
    scanner and its Lua session host with the dummy audio backend.

    Every run gets a private home folder (settings, scan cache, sessions) in a
    temporary folder that the destructor deletes, no standard input, and a
    time limit after which it is killed.
*/
class ArdourHost
{
public:
    /** True when the scanner and the Lua session host are installed. */
    static bool isInstalled();

    ArdourHost();
    ~ArdourHost();

    /** Copies a plug-in into the private Linux VST folder that the Lua host searches. */
    juce::File install (const juce::File& plugin);

    /** Scans an installed plug-in as Ardour does before it can load it, and
        returns the entry Ardour's scan cache keeps for it (VST2Info), or null.
    */
    std::unique_ptr<juce::XmlElement> scan (const juce::File& installed);

    struct Run
    {
        int exitCode = -1;
        bool timedOut = false;
        juce::String output;    // standard output and error together
    };

    /** Runs a Lua script in the session host. */
    Run runLua (const juce::String& script, int timeoutSeconds = 60);

    /** Ardour's settings folder in the private home (export formats and presets go here). */
    juce::File settingsFolder() const;

    /** A folder inside the private temporary folder, created on first use. */
    juce::File folder (const juce::String& name) const;

    /** The output of the last scan or script, for failure messages. */
    const juce::String& lastOutput() const noexcept    { return lastRun.output; }

private:
    Run run (const juce::StringArray& command, int timeoutSeconds);

    const juce::File root, home, pluginFolder;
    Run lastRun;

    JUCE_DECLARE_NON_COPYABLE (ArdourHost)
};

} // namespace velmora::test
