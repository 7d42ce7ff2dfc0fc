# Run after a test program links (cmake/KorvantaTestSuites.cmake): lists its GoogleTest
# suites and writes the ctest file that adds one test for each.
#   TEST_PROGRAM   the program
#   SETTINGS_FILE  its suites' properties
#   CTEST_FILE     the file to write
cmake_minimum_required(VERSION 3.22)


include("${SETTINGS_FILE}")

execute_process(COMMAND "${TEST_PROGRAM}" --gtest_list_tests
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE status
    TIMEOUT 120)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TEST_PROGRAM} --gtest_list_tests failed (${status}):\n${listing}")
endif()

# A quoted argument of a ctest command.
function(quote_for_ctest out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "$" "\\$" value "${value}")
    string(REPLACE ";" "\\;" value "${value}")
    set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

function(properties_text out)
    set(text "")
    foreach(item IN LISTS ARGN)
        quote_for_ctest(quoted "${item}")
        string(APPEND text " ${quoted}")
    endforeach()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

properties_text(common ${suite_PROPERTIES})
properties_text(display ${suite_DISPLAY_PROPERTIES})
quote_for_ctest(program "${TEST_PROGRAM}")

set(content "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    # A suite's line starts in the first column and ends with its name and a full stop
    # (a typed or parameterised suite's line adds a comment after it).
    if(NOT line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        continue()
    endif()
    set(suite "${CMAKE_MATCH_1}")

    # An instantiated suite is named prefix/Suite or Suite/index: each part is matched.
    string(REPLACE "/" ";" parts "${suite}")
    set(is_display FALSE)
    foreach(part IN LISTS parts)
        if(part IN_LIST suite_DISPLAY_SUITES)
            set(is_display TRUE)
        endif()
    endforeach()

    quote_for_ctest(name "${suite}")
    quote_for_ctest(filter "--gtest_filter=${suite}.*")
    string(APPEND content "add_test(${name} ${program} ${filter})\n")
    string(APPEND content "set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77${common}")
    if(is_display)
        string(APPEND content "${display}")
    endif()
    string(APPEND content ")\n")
endforeach()

file(WRITE "${CTEST_FILE}" "${content}")
