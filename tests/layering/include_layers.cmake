# Fails when a source file includes a header of its own layer's peers or of
# a layer above it. Run as
#   cmake -DSOURCE_DIR=<repository>/src -P include_layers.cmake
#
# Each entry of REVALOR_LAYERS is one layer, lowest first; the folders of a
# layer are separated by ";" inside the entry's "[...]". A file may include
# headers of its own folder and of any lower layer, never of a folder beside
# it in the same layer or of a higher layer. So the two calculation methods
# (current, previous) never include each other, the engine never includes
# the programs, and the programs never include each other. A folder that is
# not listed fails the check until it is given its place here.
#
# Building tables from the official series (core/tablebuild) serves the
# table updater and the table builder tool only.
#
# The engine (src/core) also includes no Qt header.
cmake_minimum_required(VERSION 3.25)

set(REVALOR_LAYERS
    "core/text"
    "core/io"
    "core/tables"
    "core/tablebuild|core/session|core/request"
    "core/correction|core/interest"
    "core/regime"
    "core/costs|core/statement|core/report|core/wizard"
    "core/files|core/export"
    "core/textlayout"
    "core/startup|core/update"
    "core/current|core/previous"
    "core/compare"
    "app|cli|updater|tools")
set(REVALOR_TABLEBUILD_USERS "core/update" "updater" "tools")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(rank 0)
foreach(layer IN LISTS REVALOR_LAYERS)
  string(REPLACE "|" ";" folders "${layer}")
  foreach(folder IN LISTS folders)
    set(rank_of_${folder} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

# The folder a source path belongs to: "core/<name>" inside the engine, the
# top folder elsewhere.
function(folder_of path out)
  if(path MATCHES "^core/([^/]+)/")
    set(${out} "core/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(faults "")
set(checked 0)
foreach(source IN LISTS sources)
  folder_of("${source}" from)
  if(NOT DEFINED rank_of_${from})
    string(APPEND faults "\n  ${source}: the folder ${from} has no layer in include_layers.cmake")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(Q[^>]*)>")
      if(from MATCHES "^core/")
        string(APPEND faults "\n  ${source}: the engine includes the Qt header <${CMAKE_MATCH_1}>")
      endif()
      continue()
    endif()
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    folder_of("${header}" to)
    math(EXPR checked "${checked} + 1")
    if(to STREQUAL "" OR to STREQUAL from)
      continue()
    endif()
    if(to STREQUAL "core/tablebuild" AND NOT from IN_LIST REVALOR_TABLEBUILD_USERS)
      string(APPEND faults "\n  ${source}: includes \"${header}\"; only the table updater and the table builder build tables")
    endif()
    if(NOT DEFINED rank_of_${to})
      string(APPEND faults "\n  ${source}: includes \"${header}\" from ${to}, which has no layer")
    elseif(NOT rank_of_${to} LESS rank_of_${from})
      string(APPEND faults "\n  ${source}: includes \"${header}\" from ${to}, not a layer below ${from}")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the layer order:${faults}")
endif()
message(STATUS "Include layers: ${checked} includes checked, none points up or sideways")
