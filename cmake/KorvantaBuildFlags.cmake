# Flags that come after JUCE's recommended ones (juce::juce_recommended_config_flags, which
# a target links first), so that they win where the two differ.
#
# The sanitized Debug build keeps jassert and the checks but compiles at -O1, as the
# sanitizers advise, with line tables only: JUCE's Debug flags are "-g -O0", with which the
# sanitized tests run several times slower and the compiler and linker write several times
# the debug information that a report's stack needs.

add_library(KorvantaBuildFlags INTERFACE)

if(KORVANTA_SANITIZE)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set(korvanta_line_tables -gline-tables-only)
    else()
        set(korvanta_line_tables -g1)
    endif()
    target_compile_options(KorvantaBuildFlags INTERFACE "$<$<CONFIG:Debug>:-O1;${korvanta_line_tables}>")
endif()
