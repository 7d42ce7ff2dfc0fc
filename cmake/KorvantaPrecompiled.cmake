# Precompiled headers for the system's own sources, its tests and its benchmarks. Nearly
# every source file includes the JUCE module headers, and parsing them is most of the
# time a file takes to compile; precompiled once per target, a cold build on a small
# machine takes a fraction of the time. The JUCE module sources compiled into the library
# are left out: each sets up its own configuration before it includes its module.

option(KORVANTA_PRECOMPILE "Precompile the JUCE and standard headers" ON)

set(KORVANTA_PRECOMPILED_HEADERS
    <juce_audio_processors/juce_audio_processors.h>
    <juce_gui_basics/juce_gui_basics.h>
    <algorithm> <array> <atomic> <cmath> <functional> <map> <memory> <mutex>
    <optional> <set> <string> <vector>)

# Marks the JUCE module sources that a target compiles so that they skip the target's
# precompiled header.
function(korvanta_skip_precompiling_juce_modules)
    if(NOT KORVANTA_PRECOMPILE)
        return()
    endif()
    file(GLOB korvanta_juce_module_sources
        "${JUCE_MODULES_DIR}/*/*.cpp"
        "${JUCE_MODULES_DIR}/*/*.mm"
        "${JUCE_MODULES_DIR}/*/*.c")
    set_source_files_properties(${korvanta_juce_module_sources}
        DIRECTORY "${CMAKE_SOURCE_DIR}"
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Gives a target the shared precompiled header, with any further headers it names.
function(korvanta_precompile target)
    if(KORVANTA_PRECOMPILE)
        target_precompile_headers(${target} PRIVATE ${KORVANTA_PRECOMPILED_HEADERS} ${ARGN})
        # clang writes the header's time stamp into it, which would keep ccache from serving
        # the compiles that use it.
        if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
        endif()
    endif()
endfunction()
