# The layers of the source folders, lowest first. A file may include files of its own
# folder and of the folders below it, never of a folder above it, so each folder builds on
# the ones below without knowing who uses it (as JUCE's modules declare what they need).
#
#   core       the processor, the MIDI model, the callback record, undo, texts, pictures
#   dialogs    small panels and frames over core
#   pianoroll  the note grid and its parts
#   phrase     the phrase library and its window
#   curves     the MIDI CC curve editor and its presets
#   slicer     the piano-roll page, pads, track list and file browser
#   editor     the window that builds and wires all of the above
#
# The one exception: the processor creates its editor (createEditor), so
# core/PluginProcessor.cpp includes editor/PluginEditor.h.
#
# Used two ways: included by the top CMakeLists.txt, which calls korvanta_check_layers on
# the tree at configure time; and as a script (cmake -DKORVANTA_LAYER_ROOT=<dir> -P this
# file), which checks the tree under <dir> and fails on a violation. The tests run the
# script on a tree with an upward include planted in it, to show that the check bites.

if(CMAKE_SCRIPT_MODE_FILE)
    cmake_minimum_required(VERSION 3.22)
endif()

set(KORVANTA_LAYERS core dialogs pianoroll phrase curves slicer editor)
set(KORVANTA_LAYER_EXCEPTIONS "core/PluginProcessor.cpp -> editor/PluginEditor.h")

# Sets out_var to the list of violations ("file -> included") found under root.
function(korvanta_find_layer_violations root out_var)
    set(violations)
    list(LENGTH KORVANTA_LAYERS layer_count)
    foreach(folder IN LISTS KORVANTA_LAYERS)
        list(FIND KORVANTA_LAYERS "${folder}" rank)
        file(GLOB_RECURSE files RELATIVE "${root}" "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
        foreach(file IN LISTS files)
            get_filename_component(file_dir "${file}" DIRECTORY)
            file(STRINGS "${root}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
            foreach(line IN LISTS includes)
                string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" included "${line}")
                # A quoted include is found beside the including file first ("../editor/X.h"
                # reaches up as surely as "editor/X.h"); otherwise, and for <...>, it is
                # taken from the top of the tree, which is on the include path.
                set(resolved "${included}")
                if(line MATCHES "include[ \t]*\"" AND EXISTS "${root}/${file_dir}/${included}")
                    get_filename_component(beside "${root}/${file_dir}/${included}" ABSOLUTE)
                    file(RELATIVE_PATH resolved "${root}" "${beside}")
                endif()
                string(REGEX MATCH "^[^/]+" included_folder "${resolved}")
                list(FIND KORVANTA_LAYERS "${included_folder}" included_rank)
                if(included_rank GREATER rank)
                    set(edge "${file} -> ${included}")
                    if(NOT edge IN_LIST KORVANTA_LAYER_EXCEPTIONS)
                        list(APPEND violations "${edge}")
                    endif()
                endif()
            endforeach()
        endforeach()
    endforeach()
    set(${out_var} "${violations}" PARENT_SCOPE)
endfunction()

# Fails the configuration (or the script) when a file includes one of a higher layer.
function(korvanta_check_layers root)
    korvanta_find_layer_violations("${root}" violations)
    if(violations)
        string(JOIN "\n  " listed ${violations})
        string(JOIN " < " order ${KORVANTA_LAYERS})
        message(FATAL_ERROR "Includes that reach up a layer (${order}):\n  ${listed}")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND KORVANTA_LAYER_ROOT)
    korvanta_check_layers("${KORVANTA_LAYER_ROOT}")
endif()
