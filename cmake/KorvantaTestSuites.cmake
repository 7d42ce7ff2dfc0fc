# ctest runs each GoogleTest suite of a test program as one test: one start of the program
# for a suite instead of one for each of its tests. A start of the sanitized program costs
# about as much as a whole suite's run, and the suites share nothing between them, so a
# suite's tests in one process find what they would find apart.
#
#   korvanta_add_test_suites(<target>
#       PROPERTIES <ctest properties of every suite>
#       DISPLAY_SUITES <suites that put real windows on the shared display>
#       DISPLAY_PROPERTIES <further properties of those>)
#
# The suites are read from the built program (--gtest_list_tests) after every link, so a
# new suite needs no change here. A suite whose tests all skip themselves reports a skip.

set(KORVANTA_LIST_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/KorvantaListTestSuites.cmake")

function(korvanta_add_test_suites target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROPERTIES;DISPLAY_SUITES;DISPLAY_PROPERTIES")

    set(settings_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suite_settings.cmake")
    set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")

    set(settings "")
    foreach(name IN ITEMS PROPERTIES DISPLAY_SUITES DISPLAY_PROPERTIES)
        set(quoted "")
        foreach(item IN LISTS arg_${name})
            string(APPEND quoted " [==[${item}]==]")
        endforeach()
        string(APPEND settings "set(suite_${name}${quoted})\n")
    endforeach()
    file(WRITE "${settings_file}" "${settings}")

    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_COMMAND}"
                -D "TEST_PROGRAM=$<TARGET_FILE:${target}>"
                -D "SETTINGS_FILE=${settings_file}"
                -D "CTEST_FILE=${ctest_file}"
                -P "${KORVANTA_LIST_TEST_SUITES_SCRIPT}"
        BYPRODUCTS "${ctest_file}"
        VERBATIM)

    # Before the program is built there is no list: ctest then reports one failing test.
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
    file(WRITE "${include_file}"
        "if(EXISTS \"${ctest_file}\")\n"
        "    include(\"${ctest_file}\")\n"
        "else()\n"
        "    add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
