/*
 * Renders a list of plug-in cases through Ardour in a single session and returns each case's
 * stereo output, together with the dry input signals. renderInArdour writes an export preset into
 * the private Ardour home, fills in a Lua script, has ArdourHost run it, then reads back the
 * exported WAV and the marker lines the script printed. The script and the C++ code share one
 * channel layout: case i, counted from 0, owns channels 2i and 2i + 1, and the dry pair comes
 * last. Changing that order on one side means changing it on the other.
 */
#include "ArdourRender.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace velmora::test
{

namespace
{
    // A plain 32-bit float WAV at the session rate: no dither, no
    // normalisation, no broadcast chunk, so a render holds the samples exactly.
    constexpr auto formatId = "6a1f4c2e-8d0b-4b7e-9c51-2f3e4d5a6b7c";
    // The two ids link three places: the preset file names the format by formatId, and the script
    // selects the preset by presetId. Taking both from these constants keeps them in step.
    constexpr auto presetId = "9b2e5d3f-1c4a-4e8b-8f60-3a4b5c6d7e8f";

    // Nothing trimmed or added at either end.
    juce::String silenceSection (const juce::String& end)
    {
        // The argument is the element's name, Start or End, and is used for both the opening and
        // the closing tag.
        return "      <" + end + ">\n"
               "        <Trim enabled=\"false\"/>\n"
               "        <Add enabled=\"false\">\n"
               "          <Duration format=\"Timecode\" hours=\"0\" minutes=\"0\" seconds=\"0\" frames=\"0\"/>\n"
               "        </Add>\n"
               "      </" + end + ">";
    }

    // Must run before the Lua host is started, since the script asks for the preset by its id. The
    // files go into the private settings folder, which disappears with the ArdourHost.
    void writeExportPreset (ArdourHost& ardour)
    {
        const auto folder = ardour.settingsFolder().getChildFile ("export");
        folder.createDirectory();

        // The replacement is case-sensitive, so FORMAT and SILENCE hit only the placeholders and
        // leave names such as ExportFormatSpecification and the Silence element alone.
        folder.getChildFile ("velmora-float.format").replaceWithText (juce::String (R"(<?xml version="1.0" encoding="UTF-8"?>
<ExportFormatSpecification name="Velmora float WAV" id="FORMAT" with-cue="false" with-toc="false" with-mp4chaps="false" command="" analyse="false" soundcloud-upload="false">
  <Encoding id="F_WAV" type="T_Sndfile" extension="wav" name="WAV" has-sample-format="true" channel-limit="256"/>
  <SampleRate rate="1"/>
  <SRCQuality quality="SRC_SincBest"/>
  <EncodingOptions>
    <Option name="sample-format" value="SF_Float"/>
    <Option name="dithering" value="D_None"/>
    <Option name="tag-metadata" value="false"/>
    <Option name="tag-support" value="false"/>
    <Option name="broadcast-info" value="false"/>
  </EncodingOptions>
  <Processing>
    <Normalize enabled="false" loudness="no" dbfs="0" lufs="-23" dbtp="-1"/>
    <Silence>
SILENCE
    </Silence>
  </Processing>
</ExportFormatSpecification>
)").replace ("FORMAT", formatId).replace ("SILENCE", silenceSection ("Start") + "\n" + silenceSection ("End")));

        // Timespan is the only field enabled in the file name. With the name "render" that the
        // script gives the export, the result is the render.wav that renderInArdour looks for, so
        // enabling another field would hide the file from it.
        folder.getChildFile ("velmora-float.preset").replaceWithText (juce::String (R"(<?xml version="1.0" encoding="UTF-8"?>
<ExportPreset id="PRESET" name="Velmora float WAV">
  <ExportFormat id="FORMAT"/>
  <ExportFilename>
    <Folder relative="1" path="export"/>
    <Field name="label" enabled="0"/>
    <Field name="session" enabled="0"/>
    <Field name="snapshot" enabled="0"/>
    <Field name="timespan" enabled="1"/>
    <Field name="revision" enabled="0"/>
    <Field name="time" enabled="0" value="T_None"/>
    <Field name="date" enabled="0" value="D_None"/>
  </ExportFilename>
</ExportPreset>
)").replace ("PRESET", presetId).replace ("FORMAT", formatId));
    }

    // These words are compared in the script: "mono" makes a track with one input, while "two" and
    // "first" make two and choose which capture port feeds the second. The switch has no default,
    // and the return after it covers firstSignalOnBoth.
    const char* luaInput (ArdourTrackInput input)
    {
        switch (input)
        {
            case ArdourTrackInput::twoSignals:  return "\"two\"";
            case ArdourTrackInput::monoTrack:   return "\"mono\"";
            case ArdourTrackInput::firstSignalOnBoth: break;
        }

        return "\"first\"";
    }

    // Writes the cases as a Lua table in the order of the vector, so cases[0] becomes entry 1 in
    // the script. The comma after the last entry is legal in Lua.
    juce::String luaCases (const std::vector<ArdourRenderCase>& cases)
    {
        juce::String text ("{\n");

        for (const auto& c : cases)
        {
            text << "  { input = " << luaInput (c.input)
                 << ", deactivated = " << (c.deactivated ? "true" : "false") << ", parameters = {";

            // Explicit keys keep the plug-in's own parameter numbers, 0 included, which a plain
            // Lua list would start at 1. Nine significant digits are enough to restore a 32-bit
            // float exactly: 0.1f is written as 0.100000001.
            for (const auto& [index, value] : c.parameters)
                text << " [" << index << "] = " << juce::String::formatted ("%.9g", (double) value) << ",";

            text << " } },\n";
        }

        return text + "}";
    }

    // Tracks are wired after Ardour's own auto-connection has run, each as
    // its case says; every track's panner is switched off, so that output n
    // is what the plug-in (or, in the dry track, input n) gives it. The master
    // gets two inputs per case, fed by that case's two outputs, and two last
    // ones fed by a dry stereo track taking the first two capture signals.
    // One export renders them all: Ardour 7.3 is not reliable with several
    // exports in one session.
    constexpr auto scriptTemplate = R"lua(
function say (...) print (...) io.stdout:flush() end

AudioEngine:set_backend ("None (Dummy)", "", "")
AudioEngine:set_device_name (SIGNAL)

if not create_session (SESSION, "render", 48000) then
  say ("VELMORA-ERROR no session")
  return
end

function render ()
  local cases = CASES
  local function addTrack (name, numInputs)
    return Session:new_audio_track (numInputs, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order,
                                    ARDOUR.TrackMode.Normal, true):front()
  end

  local master = Session:master_out()
  local dry = addTrack ("dry", 2)
  local tracks = {}

  for i, c in ipairs (cases) do
    local track = addTrack ("case" .. i, c.input == "mono" and 1 or 2)
    local plugin = ARDOUR.LuaAPI.new_plugin (Session, UNIQUE_ID, ARDOUR.PluginType.LXVST, "")
    if plugin:isnil() then
      say ("VELMORA-ERROR plug-in not found")
      return
    end
    track:add_processor_by_index (plugin, 0, nil, true)
    for index, value in pairs (c.parameters) do
      ARDOUR.LuaAPI.set_processor_param (plugin, index, value)
      say (string.format ("VELMORA-PARAM %d %d %.9g %.9g", i, index, value, ARDOUR.LuaAPI.get_processor_param (plugin, index)))
    end
    if c.deactivated then plugin:deactivate() end
    local insert = plugin:to_insert()
    say (string.format ("VELMORA-IO %d in %d out %d", i, insert:input_streams():n_audio(), insert:output_streams():n_audio()))
    tracks[i] = track
  end

  local audio = ARDOUR.DataType ("audio")
  local numPorts = 2 * #cases + 2
  while master:input():n_ports():n_audio() < numPorts do master:input():add_port ("", nil, audio) end
  while master:output():n_ports():n_audio() < numPorts do master:output():add_port ("", nil, audio) end
  master:panner_shell():set_bypassed (true)   -- input n straight to output n

  ARDOUR.LuaAPI.usleep (300000)

  for _, track in ipairs ({ dry, table.unpack (tracks) }) do
    track:input():disconnect_all (nil)
    track:monitoring_control():set_value (ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
    track:output():disconnect_all (nil)
    track:panner_shell():set_bypassed (true)
  end

  dry:input():audio (0):connect ("system:capture_1")
  dry:input():audio (1):connect ("system:capture_2")

  for i, c in ipairs (cases) do
    local input = tracks[i]:input()
    input:audio (0):connect ("system:capture_1")
    if c.input == "two" then input:audio (1):connect ("system:capture_2") end
    if c.input == "first" then input:audio (1):connect ("system:capture_1") end
  end

  master:input():disconnect_all (nil)
  local sources = { table.unpack (tracks) }
  table.insert (sources, dry)
  for i, track in ipairs (sources) do
    track:output():audio (0):connect (master:input():audio (2 * i - 2):name())
    track:output():audio (1):connect (master:input():audio (2 * i - 1):name())
  end
  say ("VELMORA-BLOCK", Session:get_block_size())

  -- Let gain ramps and filters settle on the live signal before rendering.
  ARDOUR.LuaAPI.usleep (300000)

  local export = Session:simple_export()
  export:set_folder (OUTPUT)
  export:set_name ("render")
  export:set_range (0, NUM_SAMPLES)
  export:set_preset (PRESET)
  say ("VELMORA-RENDERED", export:run_export())
end

render()
collectgarbage()
close_session()
say ("VELMORA-DONE")
)lua";

    // Backslashes are doubled before quotes are escaped; the other way round, the backslash added
    // in front of a quote would be doubled too and the string would end early.
    juce::String luaString (const juce::String& text)
    {
        return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"") + "\"";
    }

    // Gives an empty buffer when the file is missing or is not a readable WAV. Its zero samples
    // then make the attempt loop in renderInArdour try again.
    juce::AudioBuffer<float> readRender (const juce::File& file)
    {
        auto stream = file.createInputStream();

        if (stream == nullptr)
            return {};

        juce::WavAudioFormat wav;
        // The reader takes over the stream, and the true flag has the stream deleted if no reader
        // can be made, so it is released from its owner here.
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (stream.release(), true));

        if (reader == nullptr)
            return {};

        juce::AudioBuffer<float> buffer ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
        return buffer;
    }
}

// On failure the result still carries the block size and the bypass answer found in the output,
// but renders stays empty and captures is not filled.
ArdourRenders renderInArdour (ArdourHost& ardour, int vst2UniqueId, const juce::String& testSignal,
                              const std::vector<ArdourRenderCase>& cases, int numSamples)
{
    writeExportPreset (ardour);

    const auto output = ardour.folder ("renders");
    // Each replacement also runs over the values already filled in, so an inserted text, such as
    // the signal name, must not contain a later placeholder in capitals. The unique id goes in as
    // a quoted string, the sample count as a bare number.
    const auto script = juce::String (scriptTemplate)
                            .replace ("SIGNAL", luaString (testSignal))
                            .replace ("SESSION", luaString (ardour.folder ("session").getChildFile ("render").getFullPathName()))
                            .replace ("UNIQUE_ID", luaString (juce::String (vst2UniqueId)))
                            .replace ("CASES", luaCases (cases))
                            .replace ("OUTPUT", luaString (output.getFullPathName()))
                            .replace ("NUM_SAMPLES", juce::String (numSamples))
                            .replace ("PRESET", luaString (presetId));

    // Ardour 7.3 now and then corrupts its heap while tearing its export graph
    // down, with or without any plug-in in the session. A run that died before
    // the render was complete is run again; one that died afterwards is fine.
    juce::AudioBuffer<float> render;
    // Keeps the last attempt only, so the output lines parsed below belong to the same run as the
    // final render.
    ArdourHost::Run run;

    for (int attempt = 0; attempt < 3 && render.getNumSamples() != numSamples; ++attempt)
    {
        // Removes the file of an earlier attempt or call, which could otherwise be read as this
        // run's result.
        output.getChildFile ("render.wav").deleteFile();
        run = ardour.runLua (script);

        // The printed marker decides whether the file is read; the exit code and the time-out flag
        // are not consulted.
        if (run.output.contains ("VELMORA-RENDERED true"))
            render = readRender (output.getChildFile ("render.wav"));
    }

    ArdourRenders result;
    result.bypassProbeAnswered = run.output.contains ("Emulate VST Bypass Port");

    // A line reading VELMORA-BLOCK followed by 1024 sets 1024. With no such line, the block size
    // keeps its initial value.
    for (const auto& line : juce::StringArray::fromLines (run.output))
        if (line.startsWith ("VELMORA-BLOCK"))
            result.blockSize = line.fromFirstOccurrenceOf ("VELMORA-BLOCK", false, false).trim().getIntValue();

    const auto numCases = (int) cases.size();

    // Three cases need 2 * 3 + 2 = 8 channels: 0 to 5 for the cases, 6 and 7 for the dry track. A
    // render of any other shape cannot be matched to its cases, so none of it is returned.
    if (render.getNumChannels() != 2 * numCases + 2 || render.getNumSamples() != numSamples)
        return result;

    auto pairFrom = [&] (int firstChannel)
    {
        juce::AudioBuffer<float> pair (2, numSamples);
        pair.copyFrom (0, 0, render, firstChannel, 0, numSamples);
        pair.copyFrom (1, 0, render, firstChannel + 1, 0, numSamples);
        return pair;
    };

    // Here renders[i] belongs to cases[i]. The script counts from 1, so its case 1 feeds master
    // inputs 0 and 1, which is the pair read for i = 0.
    for (int i = 0; i < numCases; ++i)
        result.renders.push_back (pairFrom (2 * i));

    result.captures = pairFrom (2 * numCases);
    return result;
}

// Copies one channel into a mono buffer of its own, independent of the source afterwards. The
// index must be an existing channel of the buffer.
juce::AudioBuffer<float> channelOf (const juce::AudioBuffer<float>& buffer, int index)
{
    juce::AudioBuffer<float> one (1, buffer.getNumSamples());
    one.copyFrom (0, 0, buffer, index, 0, buffer.getNumSamples());
    return one;
}

} // namespace velmora::test
