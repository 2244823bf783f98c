# Sanitizers for the project's own code. JUCE stays uninstrumented in
# velmora_juce unless VELMORA_SANITIZE_JUCE asks otherwise; every target of
# ours (libraries, plug-ins, tests) gets the same flags, which keeps the
# precompiled headers usable across them.
#
# ThreadSanitizer sees a race only where both sides are instrumented: JUCE's
# threads, locks and message queue are most of what our threads meet, so its
# tree compiles JUCE with the same flags (VELMORA_SANITIZE_JUCE).

set(VELMORA_SANITIZERS "" CACHE STRING
    "Sanitizers for the project's own targets, e.g. \"address;undefined\" (JUCE itself is not instrumented)")

option(VELMORA_SANITIZE_JUCE "Compile JUCE itself with VELMORA_SANITIZERS too" OFF)

add_library(velmora_sanitizers INTERFACE)

if(VELMORA_SANITIZERS)
    list(JOIN VELMORA_SANITIZERS "," sanitizers)
    # Line tables only: reports name file and line without full debug info.
    target_compile_options(velmora_sanitizers INTERFACE
        -fsanitize=${sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer -g1)
    target_link_options(velmora_sanitizers INTERFACE -fsanitize=${sanitizers})
    target_compile_definitions(velmora_sanitizers INTERFACE VELMORA_SANITIZED=1)
endif()

# velmora_sanitize(<target>): for targets that do not link velmora_warnings
# (the format wrappers JUCE's plug-in function makes).
function(velmora_sanitize target)
    target_link_libraries(${target} PRIVATE velmora_sanitizers)
endfunction()

# velmora_sanitize_format_wrapper(<target>): JUCE's format wrapper of a
# plug-in is JUCE's code, instrumented only where JUCE is. It is linked with
# the sanitizers' runtime either way, for the product code the binary holds.
function(velmora_sanitize_format_wrapper target)
    if(VELMORA_SANITIZE_JUCE)
        velmora_sanitize(${target})
    elseif(VELMORA_SANITIZERS)
        list(JOIN VELMORA_SANITIZERS "," sanitizers)
        target_link_options(${target} PRIVATE -fsanitize=${sanitizers})
    endif()
endfunction()
