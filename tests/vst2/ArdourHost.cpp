#include "ArdourHost.h"

namespace velmora::test
{

namespace
{
    /** Ardour's private library folder (/usr/lib/ardour7 on Debian 12). */
    juce::File ardourLibraryFolder()
    {
        for (const auto& candidate : juce::File ("/usr/lib").findChildFiles (juce::File::findDirectories, false, "ardour*"))
            if (candidate.getChildFile ("ardour-vst-scanner").existsAsFile()
                 && candidate.getChildFile ("luasession").existsAsFile())
                return candidate;

        return {};
    }

    /** The wrapper that sets Ardour's paths and starts luasession (ardour7-lua). */
    juce::File luaHost (const juce::File& libraryFolder)
    {
        return juce::File ("/usr/bin").getChildFile (libraryFolder.getFileName() + "-lua");
    }

    juce::String quoted (const juce::String& text)
    {
        return "'" + text.replace ("'", "'\\''") + "'";
    }
}

bool ArdourHost::isInstalled()
{
    const auto library = ardourLibraryFolder();
    return library.isDirectory() && luaHost (library).existsAsFile();
}

ArdourHost::ArdourHost()
    : root (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("velmora-ardour-" + juce::Uuid().toString())),
      home (root.getChildFile ("home")),
      pluginFolder (root.getChildFile ("vst"))
{
    home.createDirectory();
    pluginFolder.createDirectory();
}

ArdourHost::~ArdourHost()
{
    root.deleteRecursively();
}

juce::File ArdourHost::folder (const juce::String& name) const
{
    auto result = root.getChildFile (name);
    result.createDirectory();
    return result;
}

juce::File ArdourHost::settingsFolder() const
{
    // Ardour 7 keeps its settings in ~/.config/ardour7.
    auto result = home.getChildFile (".config").getChildFile (ardourLibraryFolder().getFileName());
    result.createDirectory();
    return result;
}

juce::File ArdourHost::install (const juce::File& plugin)
{
    auto installed = pluginFolder.getChildFile (plugin.getFileName());
    plugin.copyFileTo (installed);

    // Ardour trusts a scan only when its cache file is strictly newer than the
    // plug-in, to the second: a copy made in the same second as the scan would
    // be scanned and then ignored.
    installed.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::minutes (10));
    return installed;
}

std::unique_ptr<juce::XmlElement> ArdourHost::scan (const juce::File& installed)
{
    const auto scanner = ardourLibraryFolder().getChildFile ("ardour-vst-scanner");

    if (run ({ scanner.getFullPathName(), installed.getFullPathName() }, 30).exitCode != 0)
        return {};

    for (const auto& cacheFile : home.findChildFiles (juce::File::findFiles, true, "*.v2i"))
        if (auto cache = juce::XmlDocument::parse (cacheFile))
            if (auto* info = cache->getChildByName ("VST2Info"))
                return std::make_unique<juce::XmlElement> (*info);

    return {};
}

ArdourHost::Run ArdourHost::runLua (const juce::String& script, int timeoutSeconds)
{
    auto scriptFile = root.getChildFile ("script.lua");
    scriptFile.replaceWithText (script);
    return run ({ luaHost (ardourLibraryFolder()).getFullPathName(), scriptFile.getFullPathName() }, timeoutSeconds);
}

ArdourHost::Run ArdourHost::run (const juce::StringArray& command, int timeoutSeconds)
{
    const auto library = ardourLibraryFolder();
    const auto log = root.getChildFile ("run.log");
    log.deleteFile();

    // A private home and plug-in path, no standard input; exec keeps the
    // process id, so a kill on time-out reaches Ardour itself.
    juce::StringArray environment { "HOME=" + home.getFullPathName(),
                                    "XDG_CONFIG_HOME=" + home.getChildFile (".config").getFullPathName(),
                                    "XDG_CACHE_HOME=" + home.getChildFile (".cache").getFullPathName(),
                                    "XDG_DATA_HOME=" + home.getChildFile (".local/share").getFullPathName(),
                                    "LXVST_PATH=" + pluginFolder.getFullPathName(),
                                    "VST_PATH=" + pluginFolder.getFullPathName(),
                                    "LD_LIBRARY_PATH=" + library.getFullPathName() };

   #if defined (__SANITIZE_ADDRESS__)
    // Our plug-ins are instrumented in this build and Ardour is not: their
    // runtime comes in with them, after Ardour's libraries, and Ardour's own
    // leaks are not ours to report. (Preloading the runtime instead hangs
    // Ardour's exit in a locale lock.)
    environment.add ("ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0");
   #endif

    juce::String shellCommand ("exec /usr/bin/env");

    for (const auto& item : environment)
        shellCommand << " " << quoted (item);

    for (const auto& item : command)
        shellCommand << " " << quoted (item);

    shellCommand << " </dev/null >" << quoted (log.getFullPathName()) << " 2>&1";

    Run result;
    juce::ChildProcess process;

    if (process.start (juce::StringArray { "/bin/sh", "-c", shellCommand }, 0))
    {
        if (process.waitForProcessToFinish (timeoutSeconds * 1000))
        {
            result.exitCode = (int) process.getExitCode();
        }
        else
        {
            result.timedOut = true;
            process.kill();
            process.waitForProcessToFinish (5000);
        }
    }

    result.output = log.loadFileAsString();
    lastRun = result;
    return result;
}

} // namespace velmora::test
