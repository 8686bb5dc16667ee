# How fast the tree builds, without changing what it builds: ccache, a faster linker, unity
# builds and precompiled headers. Each can be turned off at configure time (-DBALL_ISLE_...=OFF)
# to find a fault one of them hides or causes. Included before any target is made, since
# targets take the launcher and the unity setting when they are created.

option(BALL_ISLE_CCACHE "Compile through ccache when it is installed" ON)
option(BALL_ISLE_UNITY "Unity builds: a target's sources compiled a few at a time in one run" ON)
option(BALL_ISLE_PCH "Precompiled headers of the standard library, GLM and GoogleTest" ON)
set(BALL_ISLE_LINKER auto CACHE STRING "Linker: auto (mold, else lld, else the compiler's own), mold, lld or default")
set_property(CACHE BALL_ISLE_LINKER PROPERTY STRINGS auto mold lld default)

# ccache. The precompiled headers are rebuilt in every fresh build folder, so ccache must not
# refuse a header for being new or for its defines; the source folder is the base, so a clone
# at another path (or another build folder inside it) still hits. Depend mode reads the
# compiler's own dependency file instead of running the preprocessor once more on every miss,
# which slowed every cold build (ccache still hashes the precompiled header given by -include). emscripten's compiler is a script ccache does not know: the browser build
# compiles without it.
if(BALL_ISLE_CCACHE AND NOT BALL_ISLE_WEB)
  find_program(BALL_ISLE_CCACHE_PROGRAM ccache)
  if(BALL_ISLE_CCACHE_PROGRAM)
    set(BALL_ISLE_LAUNCHER
      env "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
          "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_DEPEND=true
      ${BALL_ISLE_CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${BALL_ISLE_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${BALL_ISLE_LAUNCHER})
    message(STATUS "Compiling through ${BALL_ISLE_CCACHE_PROGRAM}")
  else()
    message(STATUS "ccache is not installed: compiling without it (scripts/setup installs it)")
  endif()
endif()

# The linker: mold and lld link the same objects faster than GNU ld (a few seconds of the
# sanitizer build's test programs today, more as they grow). A linker that is missing or cannot
# link here is skipped.
if(NOT BALL_ISLE_WEB AND NOT BALL_ISLE_LINKER STREQUAL "default")
  include(CheckLinkerFlag)
  if(BALL_ISLE_LINKER STREQUAL "auto")
    set(BALL_ISLE_LINKER_CANDIDATES mold lld)
  else()
    set(BALL_ISLE_LINKER_CANDIDATES ${BALL_ISLE_LINKER})
  endif()
  set(BALL_ISLE_LINKER_USED "")
  foreach(linker IN LISTS BALL_ISLE_LINKER_CANDIDATES)
    check_linker_flag(CXX "-fuse-ld=${linker}" BALL_ISLE_HAVE_LD_${linker})
    if(BALL_ISLE_HAVE_LD_${linker})
      add_link_options(-fuse-ld=${linker})
      set(BALL_ISLE_LINKER_USED ${linker})
      break()
    endif()
  endforeach()
  if(BALL_ISLE_LINKER_USED)
    message(STATUS "Linking with ${BALL_ISLE_LINKER_USED}")
  else()
    message(STATUS "No ${BALL_ISLE_LINKER_CANDIDATES} here: linking with the compiler's own linker")
  endif()
endif()

# Unity builds: the headers and templates a target's sources share are compiled once per eight
# sources instead of once each, which saves about a third of the compile time. An error in a
# Unity/unity_N file is in one of the sources it includes; two sources of a target that define
# a file-local name (unnamed namespace, static) of the same spelling must rename one, or leave
# the unity build with SKIP_UNITY_BUILD_INCLUSION.
if(BALL_ISLE_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
  # g++ takes a source included into a unity file for a header, and then warns of every test
  # fixture in an unnamed namespace that it "uses the anonymous namespace".
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

# Precompiled headers: the standard library and GLM, which nearly every source reads, and
# GoogleTest for the test programs. One header is compiled for the libraries and programs and
# one for the test programs; every target reuses one of the two, which holds while the compile
# flags are the same across the tree (they are set at the top, not per target). When a target's
# flags stop matching, the compiler reads the headers again and says so (CMake passes
# -Winvalid-pch): "...gch: not used because ...". nlohmann-json stays out: a handful of sources read it, and loading the larger
# header in every other source cost more than it saved (up to a fifth more compile time).
set(BALL_ISLE_PCH_HEADERS
  <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <string> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp>)
if(BALL_ISLE_PCH AND NOT BALL_ISLE_WEB)
  # SDL's flags define _REENTRANT, which would make the header invalid for the targets that use
  # SDL. Under g++ (which defines _GNU_SOURCE) glibc ignores it, so everything defines it.
  add_compile_definitions(_REENTRANT)
  # With the header precompiled, g++ 12 inlines std::string's concatenation further and then
  # warns falsely of out-of-range copies inside it (as it does of overlapping ones, see the top).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-array-bounds -Wno-stringop-overflow)
  endif()
endif()

# Makes the target that compiles one shared header and nothing else, so no real target's
# sources wait for another target's.
function(_ball_isle_pch_host host)
  set(stub ${CMAKE_BINARY_DIR}/${host}.cpp)
  if(NOT EXISTS ${stub})
    file(WRITE ${stub} "// Compiles the shared precompiled header, nothing else.\n")
  endif()
  add_library(${host} OBJECT ${stub})
  target_link_libraries(${host} PRIVATE third_party_headers ${ARGN})
  set(headers ${BALL_ISLE_PCH_HEADERS})
  if(ARGN)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${host} PRIVATE ${headers})
endfunction()

# The C++ targets made in DIR and the folders below it.
function(_ball_isle_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _ball_isle_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives every library and program of the tree its shared precompiled header: the test one to
# those that link GoogleTest. Called once, after every folder is added, so a new target gets it
# without a line of its own.
function(ball_isle_share_precompiled_headers)
  if(NOT BALL_ISLE_PCH OR BALL_ISLE_WEB)
    return()
  endif()
  _ball_isle_pch_host(ball_isle_pch)
  if(TARGET GTest::gtest)
    _ball_isle_pch_host(ball_isle_test_pch GTest::gtest)
  endif()
  _ball_isle_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       OR target MATCHES "^ball_isle(_test)?_pch$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    if(NOT sources MATCHES "\\.cpp")
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(links MATCHES "GTest::" AND TARGET ball_isle_test_pch)
      target_precompile_headers(${target} REUSE_FROM ball_isle_test_pch)
    else()
      target_precompile_headers(${target} REUSE_FROM ball_isle_pch)
    endif()
  endforeach()
endfunction()

# The sanitizer build is for its tests, whose reports need files and lines but no variables:
# line tables only (-g1) compile and link a sixth faster than full debug information.
if(BALL_ISLE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-g1)
endif()
