# brakkon_library(<name> [deps...] [SUBDIRS dirs...]): a static library
# brakkon_<name> of the .cpp files in the calling folder and the SUBDIRS named
# (a big subsystem keeps one folder per topic). Headers are included from the
# project root: #include "platform/core/rtl.h".
set_property(GLOBAL PROPERTY BRAKKON_LIBRARIES "")
# Most of a source file's compile time goes to the headers it reads (the
# forms, SDL, the standard library): several files of a library compiled as
# one unit read them once. The tests' sanitizer build does it; the program's
# build compiles each file on its own, so a file that lacks an include of
# its own still shows. Files of one library then share a unit: their
# file-local names (anonymous namespaces, statics) must differ, or the file
# is named in BRAKKON_LIBRARY_FILES_OWN_UNIT. So must a file that calls into
# a library its own does not link (a unit's object is taken whole by a test
# program that needs any of its files).
option(BRAKKON_UNITY_LIBRARIES "Compile library sources several files to a unit" OFF)
set(BRAKKON_UNITY_LIBRARIES_BATCH 8 CACHE STRING "Library files per unit")
include(${CMAKE_CURRENT_LIST_DIR}/unidades_propias.cmake)
set(BRAKKON_LIBRARIES_UNOPTIMISED_IN_TESTS shell editor app_enlace menus web lang)
# Files of those libraries whose cost a test weighs against plain reads of
# the same bytes: they keep the build's level (and a unit of their own).
set(BRAKKON_FILES_OPTIMISED_IN_TESTS menus/repeticion_fichero.cpp)
list(TRANSFORM BRAKKON_FILES_OPTIMISED_IN_TESTS PREPEND ${CMAKE_SOURCE_DIR}/)
string(TOUPPER "${CMAKE_BUILD_TYPE}" brakkon_build_type)
string(REGEX MATCH "-O[0-9sgz]+" BRAKKON_BUILD_OPTIMISATION "${CMAKE_CXX_FLAGS_${brakkon_build_type}}")
list(TRANSFORM BRAKKON_LIBRARY_FILES_OWN_UNIT PREPEND ${CMAKE_SOURCE_DIR}/)

function(brakkon_library name)
  cmake_parse_arguments(PARSE_ARGV 1 BL "" "" "SUBDIRS")
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  foreach(sub ${BL_SUBDIRS})
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.c)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${globs})
  # Folders may add themselves in any order: a library named here is checked
  # once every folder has been read, and a misspelt one stops the configure.
  set(deps ${BL_UNPARSED_ARGUMENTS})
  foreach(dep ${deps})
    if(dep MATCHES "^brakkon_")
      set_property(GLOBAL APPEND PROPERTY BRAKKON_NAMED_LIBRARIES "brakkon_${name}:${dep}")
    endif()
  endforeach()
  if(srcs)
    add_library(brakkon_${name} STATIC ${srcs})
    target_include_directories(brakkon_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(brakkon_${name} PUBLIC ${deps})
    # In the tests' build the pages, dialogs, web pages, languages and
    # editor, whose work under the tests is small beside the race's, compile
    # unoptimised in about half the time; code whose cost the tests weigh
    # against plain reads keeps the level.
    if(BRAKKON_SANITIZE AND name IN_LIST BRAKKON_LIBRARIES_UNOPTIMISED_IN_TESTS)
      target_compile_options(brakkon_${name} PRIVATE -O0)
      foreach(src ${srcs})
        if(src IN_LIST BRAKKON_FILES_OPTIMISED_IN_TESTS)
          set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS "${BRAKKON_BUILD_OPTIMISATION}")
        endif()
      endforeach()
    endif()
    if(BRAKKON_UNITY_LIBRARIES)
      set_target_properties(brakkon_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BRAKKON_UNITY_LIBRARIES_BATCH})
      # (A source file's properties belong to the folder that builds it.)
      foreach(src ${srcs})
        if(src IN_LIST BRAKKON_LIBRARY_FILES_OWN_UNIT)
          set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endif()
  else()
    add_library(brakkon_${name} INTERFACE)
    target_include_directories(brakkon_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(brakkon_${name} INTERFACE ${deps})
  endif()
  set_property(GLOBAL APPEND PROPERTY BRAKKON_LIBRARIES brakkon_${name})
endfunction()

function(brakkon_check_libraries)
  get_property(named GLOBAL PROPERTY BRAKKON_NAMED_LIBRARIES)
  foreach(pair ${named})
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 user)
    list(GET pair 1 dep)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${user} names the library ${dep}, which no folder builds (misspelt?)")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL brakkon_check_libraries)

# The folder that programs run from: data folders lie beside the executable.
set(BRAKKON_BASE_DIR ${CMAKE_BINARY_DIR}/bin)

function(brakkon_program name)
  add_executable(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY BRAKKON_PROGRAMS ${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BRAKKON_BASE_DIR})
endfunction()

# The folder of the test and operator runners, apart from the base folder.
set(BRAKKON_TOOLS_DIR ${CMAKE_BINARY_DIR}/runners)

function(brakkon_tool_program name)
  add_executable(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY BRAKKON_TOOL_PROGRAMS ${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BRAKKON_TOOLS_DIR})
endfunction()
