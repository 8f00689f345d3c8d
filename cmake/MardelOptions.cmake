include_guard(GLOBAL)

# Every option of the build. What only Mardel's own developers need (tests, benchmarks, the
# programs, examples, the Designer plugin, install rules and packages) is on by default only
# where Mardel is the top-level project: added with add_subdirectory or FetchContent, it
# builds its libraries alone.
option(MARDEL_BUILD_GUI "Build the Qt libraries: the player and its QML module" ON)
option(MARDEL_BUILD_PROGRAMS "Build MardelDemo and MardelPlayerDemo" ${PROJECT_IS_TOP_LEVEL})
option(MARDEL_BUILD_EXAMPLES "Build the example players of examples/" ${PROJECT_IS_TOP_LEVEL})
option(MARDEL_BUILD_DESIGNER "Build the Qt Designer plugin" ${PROJECT_IS_TOP_LEVEL})
option(MARDEL_BUILD_TESTS "Build the tests" ${PROJECT_IS_TOP_LEVEL})
# Off: the tests of the installed libvlc (label "real") are left out of the default build, and
# CTest lists each as <target>_NOT_BUILT; the shared build's check runs the others.
option(MARDEL_BUILD_REAL_TESTS "Build the tests that play with the installed libvlc" ON)
option(MARDEL_BUILD_BENCH "Build the benchmarks" ${PROJECT_IS_TOP_LEVEL})
option(MARDEL_INSTALL "Install rules, the CMake and pkg-config packages" ${PROJECT_IS_TOP_LEVEL})
option(MARDEL_LEAK_CHECK "Keep libvlc's plugins loaded in the leak-checked tests" OFF)
option(MARDEL_FUZZ "Build the libFuzzer programs (clang only)" OFF)

# Shared libraries where BUILD_SHARED_LIBS asks for them; MARDEL_SHARED, when set, decides
# for Mardel alone.
if(NOT DEFINED MARDEL_SHARED)
  set(MARDEL_SHARED OFF)
  if(BUILD_SHARED_LIBS)
    set(MARDEL_SHARED ON)
  endif()
endif()
if(MARDEL_SHARED)
  set(MARDEL_LIBRARY_TYPE SHARED)
else()
  set(MARDEL_LIBRARY_TYPE STATIC)
endif()

# The warnings of Mardel's own targets, and C++20 for those that link none of its libraries
# (the libraries ask for C++20 of their users themselves).
if(NOT TARGET mardel_warnings)
  add_library(mardel_warnings INTERFACE)
  target_compile_options(mardel_warnings INTERFACE
    $<$<OR:$<CXX_COMPILER_ID:GNU>,$<CXX_COMPILER_ID:Clang>>:-Wall -Wextra>)
  target_compile_features(mardel_warnings INTERFACE cxx_std_20)
endif()
