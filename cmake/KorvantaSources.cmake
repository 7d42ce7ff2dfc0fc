# Source lists. Each subsystem folder contributes every .cpp it holds, so adding a
# class pair to a folder needs no edit here.

set(KORVANTA_SOURCE_FOLDERS core pianoroll slicer phrase curves dialogs editor)

function(korvanta_collect_sources out_var)
    set(found)
    foreach(folder IN LISTS KORVANTA_SOURCE_FOLDERS)
        file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS
            "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h")
        list(APPEND found ${folder_sources})
    endforeach()
    list(SORT found)
    set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# Embedded resources: the files under resources/data, each compiled into BinaryData
# under its original file name.
function(korvanta_collect_resources out_var)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/resources/data/*")
    list(SORT found)
    set(${out_var} ${found} PARENT_SCOPE)
endfunction()
