# lumen_sources(<variable> <folder>... [EXCLUDE <regex>]) lists the source files in and below the folders.
function(lumen_sources variable)
  cmake_parse_arguments(ARG "" "EXCLUDE" "" ${ARGN})
  list(TRANSFORM ARG_UNPARSED_ARGUMENTS APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${patterns})
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# lumen_library(<name> <ENGINE|GAME|TEST> <folder>... [EXCLUDE <regex>]) builds folders into a library:
# static, except in a sanitized build, where every test program would otherwise carry its own copy of the
# whole instrumented game, some 200 MB each.
function(lumen_library name optimization)
  lumen_sources(sources ${ARGN})
  if(LUMEN_SANITIZE AND NOT optimization STREQUAL "TEST")
    add_library(${name} SHARED ${sources})
    # Nothing here marks what it exports, and a NAME_EXPORTS definition would keep the libraries from
    # sharing precompiled headers.
    set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${LUMEN_${optimization}_OPTIMIZATION})
endfunction()
