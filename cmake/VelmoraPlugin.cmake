# velmora_add_plugin(<product>
#     NAME <name> CODE <4 chars> VERSION <MM.mm.pp>
#     [FORMATS <VST3>] VST3_CATEGORIES <...>
#     SOURCES <processor and editor sources> ENTRY <file defining createPluginFilter>)
#
# Every product gets a Linux VST (VST2) build, <product>_VST; FORMATS names the
# formats it has besides (listing VST there as well does no harm).
#
# Adds two targets:
#   <product>_processor  a static library with the product's processor and editor,
#                        which the plug-in, the tests and the benchmarks link;
#   <product>            the plug-in (JUCE's shared-code target plus one target per format).
# JUCE itself is never compiled here: every target links velmora_juce.

set(VELMORA_MAKER "Velmora")
set(VELMORA_MAKER_CODE "VeLm")

function(velmora_add_plugin product)
    cmake_parse_arguments(ARG "" "NAME;CODE;VERSION;ENTRY" "FORMATS;VST3_CATEGORIES;SOURCES" ${ARGN})

    set(formats ${ARG_FORMATS} VST)
    list(REMOVE_DUPLICATES formats)

    set(processor_target ${product}_processor)
    add_library(${processor_target} STATIC ${ARG_SOURCES})
    target_include_directories(${processor_target} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${processor_target}
        PUBLIC velmora_shared
        PRIVATE velmora_warnings)

    juce_add_plugin(${product}
        PRODUCT_NAME "${ARG_NAME}"
        PLUGIN_NAME "${ARG_NAME}"
        DESCRIPTION "${ARG_NAME}"
        VERSION "${ARG_VERSION}"
        COMPANY_NAME "${VELMORA_MAKER}"
        COMPANY_WEBSITE "${VELMORA_MAKER_WEBSITE}"
        COMPANY_EMAIL "${VELMORA_MAKER_EMAIL}"
        PLUGIN_MANUFACTURER_CODE "${VELMORA_MAKER_CODE}"
        PLUGIN_CODE "${ARG_CODE}"
        FORMATS ${formats}
        IS_SYNTH FALSE
        NEEDS_MIDI_INPUT FALSE
        NEEDS_MIDI_OUTPUT FALSE
        IS_MIDI_EFFECT FALSE
        EDITOR_WANTS_KEYBOARD_FOCUS FALSE
        VST2_CATEGORY kPlugCategEffect
        VST3_CATEGORIES ${ARG_VST3_CATEGORIES})

    target_sources(${product} PRIVATE ${ARG_ENTRY})
    # Public, so that the format wrappers see the same JUCE configuration.
    target_link_libraries(${product}
        PUBLIC velmora_juce
        PRIVATE ${processor_target} velmora_warnings)

    # A Linux VST is found by its file name: Sibo.so, not libSibo.so.
    set_target_properties(${product}_VST PROPERTIES PREFIX "")
    # fst-dev's header carries #warning notes for its own maintainers.
    target_compile_options(${product}_VST PRIVATE -Wno-cpp)

    # Export only the format entry points from each plug-in binary.
    foreach(format IN LISTS formats)
        if(TARGET ${product}_${format})
            target_link_options(${product}_${format} PRIVATE
                "-Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/exports-${format}.map")
        endif()
    endforeach()

    # Tests that compare a built plug-in with its processor in-process compile
    # the product's factory function into their own executable.
    set_target_properties(${processor_target} PROPERTIES
        VELMORA_ENTRY "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_ENTRY}")

    set_property(GLOBAL APPEND PROPERTY VELMORA_PLUGINS ${product})
endfunction()
