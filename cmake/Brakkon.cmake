# brakkon_library(<name> [deps...] [SUBDIRS dirs...]): a static library
# brakkon_<name> of the .cpp files in the calling folder and the SUBDIRS named
# (a big subsystem keeps one folder per topic). Headers are included from the
# project root: #include "platform/core/rtl.h".
set_property(GLOBAL PROPERTY BRAKKON_LIBRARIES "")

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
