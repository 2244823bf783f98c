# velmora_add_plugin(<product>
#     NAME <name> CODE <4 chars> VERSION <MM.mm.pp>
#     PROCESSOR <class> [HEADER <file>]
#     SOURCES <processor and editor sources>
#     [FORMATS VST3] [VST3_CATEGORIES <...>]
#     [MAKER_CODE <4 chars>] [FILE_NAME <name>]
#     [WITHOUT_FRAME] [NOT_INSTALLED])
#
# A product is its folder: its processor and editor sources and one call of
# this function. Everything else is made here from that call:
#
#   <product>_processor  a static library with the product's processor and
#                        editor, which the plug-in, the tests and the
#                        benchmarks link;
#   <product>            the plug-in: JUCE's shared-code target, a Linux VST
#                        (VST2) build always, <product>_VST3 with FORMATS VST3;
#   BuildIdentity.h      the name and version the build gives the product,
#                        for its processor (velmora::build::productName ...);
#   ProductFactory.cpp   velmoraCreate_<product>(), returning a new PROCESSOR
#                        (in the processor library);
#   PluginEntry.cpp      createPluginFilter(), which calls it.
#
# PROCESSOR is the processor class (qualified if it lives in a namespace);
# HEADER defaults to its unqualified name followed by ".h". FILE_NAME names the
# installed files when two products share a display name; MAKER_CODE replaces
# the suite's. WITHOUT_FRAME builds a product that links JUCE only, not the
# suite's frame and controls (it may include the header-only DSP pieces). NOT_INSTALLED keeps a product (a test's stand-in)
# out of the install step.
#
# The product joins the suite's product list (global property VELMORA_PRODUCTS),
# from which every test table takes its rows.

set(VELMORA_MAKER "Velmora")
set(VELMORA_MAKER_CODE "VeLm")

function(velmora_add_plugin product)
    cmake_parse_arguments(ARG "WITHOUT_FRAME;NOT_INSTALLED"
        "NAME;CODE;VERSION;PROCESSOR;HEADER;MAKER_CODE;FILE_NAME"
        "FORMATS;VST3_CATEGORIES;SOURCES" ${ARGN})

    foreach(required NAME CODE VERSION PROCESSOR SOURCES)
        if(NOT ARG_${required})
            message(FATAL_ERROR "velmora_add_plugin(${product}): ${required} is missing")
        endif()
    endforeach()

    if(NOT ARG_MAKER_CODE)
        set(ARG_MAKER_CODE "${VELMORA_MAKER_CODE}")
    endif()

    if(NOT ARG_FILE_NAME)
        set(ARG_FILE_NAME "${ARG_NAME}")
    endif()

    if(NOT ARG_HEADER)
        string(REGEX REPLACE ".*::" "" unqualified "${ARG_PROCESSOR}")
        set(ARG_HEADER "${unqualified}.h")
    endif()

    set(formats ${ARG_FORMATS} VST)
    list(REMOVE_DUPLICATES formats)

    # What the build says of the product, generated for its own sources.
    set(generated "${CMAKE_CURRENT_BINARY_DIR}/generated")
    set(VELMORA_NAME "${ARG_NAME}")
    set(VELMORA_VERSION "${ARG_VERSION}")
    set(VELMORA_PROCESSOR "${ARG_PROCESSOR}")
    set(VELMORA_HEADER "${ARG_HEADER}")
    string(MAKE_C_IDENTIFIER "velmoraCreate_${product}" VELMORA_FACTORY)
    configure_file("${VELMORA_CMAKE_DIR}/templates/BuildIdentity.h.in" "${generated}/BuildIdentity.h" @ONLY)
    configure_file("${VELMORA_CMAKE_DIR}/templates/ProductFactory.cpp.in" "${generated}/ProductFactory.cpp" @ONLY)
    configure_file("${VELMORA_CMAKE_DIR}/templates/PluginEntry.cpp.in" "${generated}/PluginEntry.cpp" @ONLY)

    set(processor_target ${product}_processor)
    add_library(${processor_target} STATIC ${ARG_SOURCES} "${generated}/ProductFactory.cpp")
    target_include_directories(${processor_target}
        PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}"
        PRIVATE "${generated}")

    if(ARG_WITHOUT_FRAME)
        target_link_libraries(${processor_target} PUBLIC velmora_juce velmora_dsp_headers PRIVATE velmora_warnings)
        target_precompile_headers(${processor_target} PRIVATE
            <juce_audio_processors/juce_audio_processors.h>
            <juce_gui_basics/juce_gui_basics.h>)
    else()
        target_link_libraries(${processor_target} PUBLIC velmora_shared PRIVATE velmora_warnings)
        target_precompile_headers(${processor_target} REUSE_FROM velmora_shared)
    endif()

    velmora_sanitize(${processor_target})
    # A few files to a unit, which instantiates what they share once. The
    # frame's library stays a file to an object: a plug-in links only the
    # parts of it that the product uses.
    set_target_properties(${processor_target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)

    juce_add_plugin(${product}
        PRODUCT_NAME "${ARG_FILE_NAME}"
        PLUGIN_NAME "${ARG_NAME}"
        DESCRIPTION "${ARG_NAME}"
        VERSION "${ARG_VERSION}"
        COMPANY_NAME "${VELMORA_MAKER}"
        COMPANY_WEBSITE "${VELMORA_MAKER_WEBSITE}"
        COMPANY_EMAIL "${VELMORA_MAKER_EMAIL}"
        PLUGIN_MANUFACTURER_CODE "${ARG_MAKER_CODE}"
        PLUGIN_CODE "${ARG_CODE}"
        FORMATS ${formats}
        IS_SYNTH FALSE
        NEEDS_MIDI_INPUT FALSE
        NEEDS_MIDI_OUTPUT FALSE
        IS_MIDI_EFFECT FALSE
        EDITOR_WANTS_KEYBOARD_FOCUS FALSE
        VST2_CATEGORY kPlugCategEffect
        VST3_CATEGORIES ${ARG_VST3_CATEGORIES})

    target_sources(${product} PRIVATE "${generated}/PluginEntry.cpp")
    # Public, so that the format wrappers see the same JUCE configuration.
    target_link_libraries(${product}
        PUBLIC velmora_juce
        PRIVATE ${processor_target} velmora_warnings)
    velmora_sanitize(${product})

    # A Linux VST is found by its file name: Sibo.so, not libSibo.so.
    set_target_properties(${product}_VST PROPERTIES PREFIX "")
    # fst-dev's header carries #warning notes for its own maintainers.
    target_compile_options(${product}_VST PRIVATE -Wno-cpp)

    foreach(format IN LISTS formats)
        if(TARGET ${product}_${format})
            # Export only the format's entry points from each plug-in binary.
            target_link_options(${product}_${format} PRIVATE
                "-Wl,--version-script=${VELMORA_CMAKE_DIR}/exports-${format}.map")
            velmora_sanitize_format_wrapper(${product}_${format})
        endif()
    endforeach()

    if(NOT ARG_NOT_INSTALLED)
        install(FILES "$<TARGET_FILE:${product}_VST>" DESTINATION .vst COMPONENT plugins)

        if(TARGET ${product}_VST3)
            # A bundle is replaced whole, so nothing of an older build stays in it.
            install(CODE "file(REMOVE_RECURSE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/.vst3/${ARG_FILE_NAME}.vst3\")"
                    COMPONENT plugins)
            install(DIRECTORY "$<TARGET_FILE_DIR:${product}_VST3>/../../"
                    DESTINATION ".vst3/${ARG_FILE_NAME}.vst3" COMPONENT plugins)
        endif()
    endif()

    # Read by the test tables.
    set(uses_frame true)
    if(ARG_WITHOUT_FRAME)
        set(uses_frame false)
    endif()

    set(installed true)
    if(ARG_NOT_INSTALLED)
        set(installed false)
    endif()

    list(JOIN ARG_VST3_CATEGORIES "|" vst3_categories)

    set_target_properties(${processor_target} PROPERTIES
        VELMORA_NAME "${ARG_NAME}"
        VELMORA_CODE "${ARG_CODE}"
        VELMORA_MAKER_CODE "${ARG_MAKER_CODE}"
        VELMORA_VERSION "${ARG_VERSION}"
        VELMORA_FACTORY "${VELMORA_FACTORY}"
        VELMORA_FILE_NAME "${ARG_FILE_NAME}"
        VELMORA_VST3_CATEGORIES "${vst3_categories}"
        VELMORA_INSTALLED ${installed}
        VELMORA_USES_FRAME ${uses_frame})

    set_property(GLOBAL APPEND PROPERTY VELMORA_PRODUCTS ${product})
endfunction()
