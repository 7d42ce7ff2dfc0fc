# Source lists. Each subsystem folder contributes every .cpp it holds, so adding a
# class pair to a folder needs no edit here; a new folder is added to this list.

set(KORVANTA_SOURCE_FOLDERS core pianoroll phrase slicer curves dialogs editor)

# Folders at the top that hold no sources of the plug-in itself.
set(KORVANTA_NON_SOURCE_FOLDERS tests bench resources cmake scripts)

function(korvanta_collect_sources out_var)
    # Every listed folder exists, and every top folder with sources is listed, so a new
    # subsystem folder cannot be left out of the build unnoticed.
    file(GLOB top_entries LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
        "${CMAKE_CURRENT_SOURCE_DIR}/*")
    foreach(entry IN LISTS top_entries)
        if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${entry}"
           AND NOT entry IN_LIST KORVANTA_SOURCE_FOLDERS
           AND NOT entry IN_LIST KORVANTA_NON_SOURCE_FOLDERS
           AND NOT entry MATCHES "^(\\.|build)")
            file(GLOB_RECURSE unlisted "${CMAKE_CURRENT_SOURCE_DIR}/${entry}/*.cpp")
            if(unlisted)
                message(FATAL_ERROR "${entry}/ holds sources but is not in KORVANTA_SOURCE_FOLDERS")
            endif()
        endif()
    endforeach()

    set(found)
    foreach(folder IN LISTS KORVANTA_SOURCE_FOLDERS)
        if(NOT IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
            message(FATAL_ERROR "source folder ${folder}/ is listed but does not exist")
        endif()
        file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS
            "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h")
        list(APPEND found ${folder_sources})
    endforeach()
    list(SORT found)
    set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# Embedded resources: the files under resources/data, each compiled into BinaryData
# under its original file name. resources/order.txt gives the order of the resource
# list; files it does not name follow in name order.
function(korvanta_collect_resources out_var)
    set(data_dir "${CMAKE_CURRENT_SOURCE_DIR}/resources/data")
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${data_dir}/*")
    list(SORT found)

    set(ordered)
    set(order_file "${CMAKE_CURRENT_SOURCE_DIR}/resources/order.txt")
    if(EXISTS "${order_file}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${order_file}")
        file(STRINGS "${order_file}" names)
        foreach(name IN LISTS names)
            if(EXISTS "${data_dir}/${name}")
                list(APPEND ordered "${data_dir}/${name}")
                list(REMOVE_ITEM found "${data_dir}/${name}")
            endif()
        endforeach()
    endif()

    list(APPEND ordered ${found})
    set(${out_var} ${ordered} PARENT_SCOPE)
endfunction()
