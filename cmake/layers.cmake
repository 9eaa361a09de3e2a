# The order of the program's folders: which folder may include and link which.
# This table is the one place the order is written down; the build checks
# both the includes and the links against it.
#
# One entry a level, from the bottom up. A folder includes the headers of,
# and links, only folders of the levels below its own; the folders of one
# level stand side by side and use nothing of each other. A file belongs to
# the entry its path begins with (platform/ui/... to "platform/ui"). tests/
# and bench/ stand above every folder and are not checked.
set(VELMORA_LAYERS
  "platform/data"
  "platform/os"
  "platform/workbook"
  "platform/report"
  "platform/ui"
  "datamodel"
  "printing"
  "deliverylists"
  "formbase"
  "students masterdata"
  "register portfolio documents"
  "shell")

# How it is checked:
# - the links, when the build is configured: every library and program a
#   folder's CMakeLists.txt defines may link the libraries of lower levels
#   only (velmora_check_layer_links);
# - the includes, at every build in which a source changed, and as the test
#   "Layers.NoFolderIncludesOneAbove": every `#include "folder/..."` line of
#   every .h and .cpp of the table's folders names a folder of a lower level
#   or its own (this file run as a script: cmake -DVELMORA_SOURCE_DIR=<root>
#   -P cmake/layers.cmake). Each fault names the file, its folder and the one
#   it reaches, and the build stops.

# Every folder of the table, and the level of each.
set(_velmora_folders)
set(_velmora_level 0)
foreach(_velmora_entry IN LISTS VELMORA_LAYERS)
  string(REPLACE " " ";" _velmora_entry "${_velmora_entry}")
  foreach(_velmora_folder IN LISTS _velmora_entry)
    set(_velmora_level_${_velmora_folder} ${_velmora_level})
    list(APPEND _velmora_folders ${_velmora_folder})
  endforeach()
  math(EXPR _velmora_level "${_velmora_level} + 1")
endforeach()

# The table's folder of a path relative to the source root ("" when none):
# its first two components when the table names them, else its first.
macro(_velmora_folder_of path out)
  set(${out} "")
  if("${path}" MATCHES "^([^/]+/[^/]+)/")
    if(DEFINED _velmora_level_${CMAKE_MATCH_1})
      set(${out} "${CMAKE_MATCH_1}")
    endif()
  endif()
  if("${${out}}" STREQUAL "" AND "${path}" MATCHES "^([^/]+)/")
    if(DEFINED _velmora_level_${CMAKE_MATCH_1})
      set(${out} "${CMAKE_MATCH_1}")
    endif()
  endif()
endmacro()

# Empty when the folder `from` may use what lies at `path` (relative to the
# source root; outside the table's folders: anything); otherwise why not.
function(_velmora_layer_fault from path out)
  _velmora_folder_of("${path}" to)
  set(why "")
  if(NOT to STREQUAL "" AND NOT from STREQUAL to)
    if(_velmora_level_${to} GREATER _velmora_level_${from})
      set(why "${from} stands below ${to}")
    elseif(_velmora_level_${to} EQUAL _velmora_level_${from})
      set(why "${from} and ${to} stand side by side")
    endif()
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

# Every .h and .cpp of the table's folders, absolute.
function(velmora_layer_sources root out)
  set(all)
  set(depends CONFIGURE_DEPENDS)
  if(CMAKE_SCRIPT_MODE_FILE)
    set(depends)
  endif()
  foreach(folder IN LISTS _velmora_folders)
    file(GLOB_RECURSE found ${depends} ${root}/${folder}/*.h ${root}/${folder}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

function(velmora_check_layer_includes root)
  velmora_layer_sources(${root} sources)
  set(faults "")
  foreach(file IN LISTS sources)
    file(RELATIVE_PATH rel ${root} ${file})
    _velmora_folder_of("${rel}" from)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        continue()
      endif()
      set(header "${CMAKE_MATCH_1}")
      _velmora_layer_fault("${from}" "${header}" why)
      if(why)
        string(APPEND faults "  ${rel} includes \"${header}\": ${why}\n")
      endif()
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR "A folder includes a header of a folder above it or beside it:\n${faults}"
                        "The order of the folders is the table in cmake/layers.cmake.")
  endif()
endfunction()

# The targets a folder's CMakeLists.txt defines link only lower levels. Each
# of them also waits for the check of the includes, so that a build of any
# of them stops at an include that climbs.
function(velmora_check_layer_links check_target)
  set(faults "")
  foreach(folder IN LISTS _velmora_folders)
    get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR}/${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "UTILITY")
        continue()
      endif()
      add_dependencies(${target} ${check_target})
      set(links)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(own ${target} LINK_LIBRARIES)
        if(own)
          list(APPEND links ${own})
        endif()
      endif()
      get_target_property(shown ${target} INTERFACE_LINK_LIBRARIES)
      if(shown)
        list(APPEND links ${shown})
      endif()
      list(REMOVE_DUPLICATES links)
      foreach(lib IN LISTS links)
        if(NOT TARGET ${lib})
          continue()
        endif()
        get_target_property(imported ${lib} IMPORTED)
        if(imported)
          continue()
        endif()
        get_target_property(dir ${lib} SOURCE_DIR)
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
        _velmora_layer_fault("${folder}" "${rel}/" why)
        if(why)
          string(APPEND faults "  ${target} (${folder}/CMakeLists.txt) links ${lib}: ${why}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR "A library links one above it or beside it:\n${faults}"
                        "The order of the folders is the table in cmake/layers.cmake.")
  endif()
endfunction()

# Both checks into the build, and the includes' into the tests too. Called
# once every folder is added.
function(velmora_enforce_layers)
  velmora_layer_sources(${CMAKE_SOURCE_DIR} sources)
  set(stamp ${CMAKE_BINARY_DIR}/layers.stamp)
  set(check ${CMAKE_COMMAND} -DVELMORA_SOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/layers.cmake)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${check}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/cmake/layers.cmake
    COMMENT "Checking the includes against the order of the folders"
    VERBATIM)
  add_custom_target(velmora_layers DEPENDS ${stamp})
  velmora_check_layer_links(velmora_layers)
  if(VELMORA_TESTS)
    add_test(NAME Layers.NoFolderIncludesOneAbove COMMAND ${check})
    # The check itself, over a small tree with one include that climbs and
    # one that reaches beside: both named, nothing else.
    add_test(NAME Layers.AnIncludeAboveOrBesideIsNamed
             COMMAND ${CMAKE_COMMAND} -DVELMORA_SOURCE_DIR=${CMAKE_SOURCE_DIR}/tests/layers
                     -P ${CMAKE_SOURCE_DIR}/cmake/layers.cmake)
    set_tests_properties(Layers.AnIncludeAboveOrBesideIsNamed PROPERTIES
      PASS_REGULAR_EXPRESSION "beside it:\n\n *formbase/climbs.cpp includes \"students/imports.h\": formbase stands below students\n *students/beside.cpp includes \"masterdata/staff_rules.h\": students and masterdata stand side by side\n\n")
  endif()
endfunction()

# Run as a script: the check of the includes.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  velmora_check_layer_includes(${VELMORA_SOURCE_DIR})
endif()
