# Keeps the folders of the core on one ladder: a folder may include its own
# headers and those of the folders below it, never one above, so the core
# never grows a circle of folders that need each other.
#   cmake -DCORE_DIR=<path to a core folder> -P check_core_ladder.cmake
# Fails, naming every offending line, when a file includes a folder above its
# own or a folder the ladder does not know.

cmake_minimum_required(VERSION 3.25)

set(LADDER model files lang versions features channels link factory shell)
# Everyone may use these: the message ids and the notice type.
set(EVERYWHERE "core/notice.h" "core/lang/message_ids.h")

if(NOT DEFINED CORE_DIR OR NOT IS_DIRECTORY "${CORE_DIR}")
    message(FATAL_ERROR "CORE_DIR must name the core folder")
endif()
get_filename_component(CORE_DIR "${CORE_DIR}" ABSOLUTE)

file(GLOB_RECURSE sources RELATIVE "${CORE_DIR}" "${CORE_DIR}/*.h" "${CORE_DIR}/*.cpp")
set(faults "")
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    if(folder STREQUAL source)
        continue() # files at the top of the core (notice.h) stand below every folder
    endif()
    list(FIND LADDER "${folder}" own)
    if(own EQUAL -1)
        list(APPEND faults "${source}: folder '${folder}' is not on the ladder")
        continue()
    endif()
    file(STRINGS "${CORE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"core/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
        if(header IN_LIST EVERYWHERE)
            continue()
        endif()
        string(REGEX REPLACE "^core/([^/]+)/.*$" "\\1" target "${header}")
        if(target STREQUAL header)
            continue() # a header at the top of the core
        endif()
        list(FIND LADDER "${target}" rank)
        if(rank EQUAL -1 OR rank GREATER own)
            list(APPEND faults "${source}: ${folder}/ includes ${header}, a folder above it")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "The core's folders include upwards:\n  ${text}\n"
                        "Order, lowest first: ${LADDER}")
endif()
message(STATUS "core include ladder holds (${LADDER})")
