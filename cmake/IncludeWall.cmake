# The include wall at compile time. The table "may include from" in
# docs/ARCHITECTURE.md is read here, and each source file of the program is
# compiled with one include folder, its own view, in which only the folders
# its row allows (and its own, and those the allowed folders' headers
# include in turn) exist: an include of any other folder of the program
# fails the build. In the Windows build, a file outside the folders
# the map allows the Windows API in is compiled with WINAPI poisoned, so
# that including any header of the API fails the build.
#
# The view of a folder holds links to the headers of each allowed folder
# (its subfolders only where they are allowed too); the generated
# Version.h is the folder version/.

set(PIPESTRENGTH_MAP ${PROJECT_SOURCE_DIR}/docs/ARCHITECTURE.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PIPESTRENGTH_MAP})
set(PIPESTRENGTH_WALL ${CMAKE_BINARY_DIR}/include-wall)
set(PIPESTRENGTH_GENERATED ${CMAKE_BINARY_DIR}/src/generated)
set(PIPESTRENGTH_GENERATED_INCLUDE ${PIPESTRENGTH_GENERATED} CACHE INTERNAL "the generated version/ folder's parent")

# The folders a row names in `backticks/`, without the slash.
function(pipestrength_folders_of text out)
  string(REGEX REPLACE "\\([^)]*\\)" "" text "${text}")
  string(REGEX MATCHALL "`[a-z0-9/_.-]+/`" tokens "${text}")
  set(folders)
  foreach(token IN LISTS tokens)
    string(REGEX REPLACE "^`(.*)/`$" "\\1" folder "${token}")
    list(APPEND folders ${folder})
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

file(STRINGS ${PIPESTRENGTH_MAP} rows REGEX "^\\| `[a-z0-9/_.-]+/` \\|")
set(PIPESTRENGTH_WALL_FOLDERS)
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\\| `([a-z0-9/_.-]+)/` \\|([^|]*)\\|" matched "${row}")
  set(folder ${CMAKE_MATCH_1})
  pipestrength_folders_of("${CMAKE_MATCH_2}" allowed)
  list(APPEND PIPESTRENGTH_WALL_FOLDERS ${folder})
  set(PIPESTRENGTH_ALLOWS_${folder} ${folder} ${allowed})
endforeach()
if(NOT PIPESTRENGTH_WALL_FOLDERS)
  message(FATAL_ERROR "no include table in ${PIPESTRENGTH_MAP}")
endif()
# A folder's headers include from the folders of its row, so a file sees
# its row's folders and, in turn, theirs: the closure. (A direct include of
# a folder only reached that way builds; tools/include_graph.sh fails on it.)
foreach(folder IN LISTS PIPESTRENGTH_WALL_FOLDERS)
  set(seen ${PIPESTRENGTH_ALLOWS_${folder}})
  set(queue ${seen})
  while(queue)
    list(POP_FRONT queue next)
    foreach(further IN LISTS PIPESTRENGTH_ALLOWS_${next})
      if(NOT further IN_LIST seen)
        list(APPEND seen ${further})
        list(APPEND queue ${further})
      endif()
    endforeach()
  endwhile()
  set(PIPESTRENGTH_SEES_${folder} ${seen})
endforeach()

# The folders the map's line "Folders that may use the Windows API:" names.
file(READ ${PIPESTRENGTH_MAP} map)
string(REGEX MATCH "Folders that may use the Windows API:[^\n]*(\n[^\n]+)*" line "${map}")
pipestrength_folders_of("${line}" PIPESTRENGTH_WINDOWS_API_FOLDERS)
if(NOT PIPESTRENGTH_WINDOWS_API_FOLDERS)
  message(FATAL_ERROR "no Windows API folders in ${PIPESTRENGTH_MAP}")
endif()

# Builds the view of `folder`: ${PIPESTRENGTH_WALL}/<folder>/<seen>/*.h.
function(pipestrength_view folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(view ${PIPESTRENGTH_WALL}/${name})
  get_property(made GLOBAL PROPERTY PIPESTRENGTH_VIEW_MADE_${name})
  if(NOT made)
    file(REMOVE_RECURSE ${view})
    foreach(allowed IN LISTS PIPESTRENGTH_SEES_${folder})
      if(allowed STREQUAL "version")
        set(headers ${PIPESTRENGTH_GENERATED}/version/Version.h)
      else()
        file(GLOB headers LIST_DIRECTORIES false CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${allowed}/*.h)
      endif()
      file(MAKE_DIRECTORY ${view}/${allowed})
      foreach(header IN LISTS headers)
        get_filename_component(file ${header} NAME)
        file(CREATE_LINK ${header} ${view}/${allowed}/${file} SYMBOLIC COPY_ON_ERROR)
      endforeach()
    endforeach()
    set_property(GLOBAL PROPERTY PIPESTRENGTH_VIEW_MADE_${name} TRUE)
  endif()
  set(${out} ${view} PARENT_SCOPE)
endfunction()

# Puts every source of `target` that lies in a folder of src/ behind the
# wall of its folder; a folder the table has no row for is an error. A
# generated C++ source counts as lying in the folder GENERATED_AS names.
function(pipestrength_wall target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "GENERATED_AS" "")
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${path})
    if(NOT relative MATCHES "^\\.\\./")
      get_filename_component(folder ${relative} DIRECTORY)
    elseif(arg_GENERATED_AS AND path MATCHES "\\.cpp$" AND path MATCHES "^${CMAKE_BINARY_DIR}/")
      set(folder ${arg_GENERATED_AS})
    else()
      continue()
    endif()
    if(NOT folder IN_LIST PIPESTRENGTH_WALL_FOLDERS)
      message(FATAL_ERROR "src/${folder}/ has no row in the include table of ${PIPESTRENGTH_MAP}")
    endif()
    pipestrength_view(${folder} view)
    set_property(SOURCE ${source} APPEND PROPERTY INCLUDE_DIRECTORIES ${view})
    if(WIN32 AND NOT folder IN_LIST PIPESTRENGTH_WINDOWS_API_FOLDERS)
      set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS
                   "--include=${PROJECT_SOURCE_DIR}/cmake/NoWindowsApi.h")
    endif()
  endforeach()
endfunction()
