# Precompiled headers: nearly every unit parses the same standard headers
# (and a test program's the GoogleTest ones), some two thirds of its text.
# Three small targets precompile them once each, with the options of the
# targets that reuse them (g++ takes a precompiled header only when built
# with the same -fpic/-fpie, -O and sanitizer options):
#   test_headers     GoogleTest and the standard headers, for the test
#                    programs (add_component_tests): an executable's -fPIE
#                    at TEST_OPTIMIZE;
#   program_headers  the standard headers, for the other executables (the
#                    programs, fuzz targets and benchmarks);
#   library_headers  the standard headers, for every library (-fPIC).
# A unit given a header built with other options warns (-Winvalid-pch) and
# parses the headers itself. Only with g++ (clang refuses a header of other
# options instead); -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON leaves them out.
# ccache caches a unit over a precompiled header only with the sloppiness
# its C++ launcher sets (the top CMakeLists.txt): the unit's key holds the
# precompiled header's bytes and its own text.
set(_standard_headers cstdlib cstdio cstring cstdint string string_view vector memory map
  atomic mutex condition_variable array utility deque algorithm unordered_map sstream
  functional optional)
set(_test_headers gtest/gtest.h filesystem fstream thread chrono set)

if(CMAKE_DISABLE_PRECOMPILE_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(PRECOMPILED_HEADERS OFF)
else()
  set(PRECOMPILED_HEADERS ON)
endif()

# A target of one empty source that precompiles `headers`.
function(_precompiled_header_target name type)
  set(source ${CMAKE_BINARY_DIR}/precompiled/${name}.cpp)
  if(type STREQUAL "EXECUTABLE")
    file(CONFIGURE OUTPUT ${source} CONTENT "int main() { return 0; }\n")
    add_executable(${name} ${source})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/precompiled)
  else()
    file(CONFIGURE OUTPUT ${source} CONTENT "")
    add_library(${name} STATIC ${source})
  endif()
  set(list)
  foreach(header ${ARGN})
    list(APPEND list <${header}>)
  endforeach()
  target_precompile_headers(${name} PRIVATE ${list})
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
endfunction()

# The test programs' header, made on the first call (dep::gtest exists by
# then); `options` is called with each target compiled like a test program.
function(precompiled_headers_for_test_program name)
  if(NOT PRECOMPILED_HEADERS)
    return()
  endif()
  if(NOT TARGET test_headers)
    _precompiled_header_target(test_headers EXECUTABLE ${_standard_headers} ${_test_headers})
    target_link_libraries(test_headers PRIVATE dep::gtest)
    test_program_options(test_headers)
  endif()
  target_precompile_headers(${name} REUSE_FROM test_headers)
endfunction()

# Every other target with C++ sources, once the whole tree is configured:
# executables reuse program_headers, libraries library_headers. A target
# with C sources keeps none (the headers are C++), nor one of SDL's flags.
function(precompiled_headers_everywhere)
  if(NOT PRECOMPILED_HEADERS)
    return()
  endif()
  _precompiled_header_target(program_headers EXECUTABLE ${_standard_headers})
  _precompiled_header_target(library_headers STATIC ${_standard_headers})
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      if(target MATCHES "^(test|program|library)_headers$")
        continue()
      endif()
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        continue()
      endif()
      get_target_property(reuse ${target} PRECOMPILE_HEADERS_REUSE_FROM)
      get_target_property(own ${target} PRECOMPILE_HEADERS)
      if(reuse OR own)
        continue()
      endif()
      get_target_property(sources ${target} SOURCES)
      set(cxx OFF)
      set(c OFF)
      foreach(source ${sources})
        if(source MATCHES "\\.(cpp|cc|cxx)$")
          set(cxx ON)
        elseif(source MATCHES "\\.c$")
          set(c ON)
        endif()
      endforeach()
      # SDL's flags define _REENTRANT, which the standard headers see.
      get_target_property(libs ${target} LINK_LIBRARIES)
      if(NOT cxx OR c OR "dep::sdl2" IN_LIST libs)
        continue()
      endif()
      if(type STREQUAL "EXECUTABLE")
        target_precompile_headers(${target} REUSE_FROM program_headers)
      else()
        target_precompile_headers(${target} REUSE_FROM library_headers)
      endif()
    endforeach()
  endwhile()
endfunction()
