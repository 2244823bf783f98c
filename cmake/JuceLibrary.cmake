# JUCE is compiled once, into one static library that every plug-in, test and
# benchmark links. Every JUCE configuration macro lives here, so all consumers
# see identical settings (differing macros give ODR clashes and link errors).

add_library(velmora_juce STATIC)

target_link_libraries(velmora_juce
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_dsp
        juce::juce_gui_extra
    PUBLIC
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS)

target_compile_definitions(velmora_juce PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_VST3_CAN_REPLACE_VST2=1
    JUCE_PLUGINHOST_VST3=1
    JUCE_PLUGINHOST_VST=1
    JUCE_PLUGINHOST_LADSPA=0
    JUCE_PLUGINHOST_LV2=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

# Our own stand-ins for the VST 2.4 interface headers (see cmake/vst2/README.md),
# used by JUCE's VST2 hosting here and by the VST2 client of every plug-in.
target_include_directories(velmora_juce PUBLIC "${CMAKE_CURRENT_LIST_DIR}/vst2")
juce_set_vst2_sdk_path("${CMAKE_CURRENT_LIST_DIR}/vst2")

# Re-export what the JUCE module targets gave this library (module include
# paths and JUCE_MODULE_AVAILABLE_* definitions) without compiling JUCE again.
target_include_directories(velmora_juce INTERFACE
    $<TARGET_PROPERTY:velmora_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(velmora_juce INTERFACE
    $<TARGET_PROPERTY:velmora_juce,COMPILE_DEFINITIONS>)
target_compile_features(velmora_juce PUBLIC cxx_std_17)

find_package(Threads REQUIRED)
target_link_libraries(velmora_juce PUBLIC Threads::Threads ${CMAKE_DL_LIBS})

# JUCE's own code is not ours to lint: keep its warnings quiet.
target_compile_options(velmora_juce PRIVATE -w)

if(VELMORA_SANITIZE_JUCE)
    target_link_libraries(velmora_juce PRIVATE velmora_sanitizers)
endif()

# Warnings (and the sanitizers, when a build asks for them) for the project's
# own targets.
add_library(velmora_warnings INTERFACE)
target_link_libraries(velmora_warnings INTERFACE velmora_sanitizers)
target_compile_options(velmora_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wreorder -Wsign-compare -Wunused-parameter -Wno-missing-field-initializers)
