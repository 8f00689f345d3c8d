# The Windows test programs. Each test runs in its own Wine process, so libvlc's global
# load state is fresh per test.
function(mardel_windows_test name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${MARDEL_TOP} ${CMAKE_CURRENT_SOURCE_DIR})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS windows ${arg_PROPERTIES})
endfunction()

# A console program and a window program that call a placeholder with no reporter set.
add_executable(placeholder_probe ${MARDEL_TOP}/tests/binding/PlaceholderProbe.cpp)
target_link_libraries(placeholder_probe PRIVATE mardel_binding)
add_executable(message_box_probe WIN32 MessageBoxProbe.cpp)
target_link_libraries(message_box_probe PRIVATE mardel_binding)

mardel_windows_test(windows_binding_test
  SOURCES WindowsLoadTest.cpp
  LIBS mardel_fake_control)

# Tests that open windows take turns: Wine sets up its desktop on the first window of a
# fresh prefix, and programs racing to do so can hang at their exit.
mardel_windows_test(windows_window_test
  SOURCES WindowsPlaceholderTest.cpp WindowsPlayerWindowTest.cpp
  LIBS mardel_fake_control user32
  PROPERTIES RESOURCE_LOCK mardel_desktop)
target_compile_definitions(windows_window_test PRIVATE
  MARDEL_PLACEHOLDER_PROBE="$<TARGET_FILE:placeholder_probe>"
  MARDEL_MESSAGE_BOX_PROBE="$<TARGET_FILE:message_box_probe>")
add_dependencies(windows_window_test placeholder_probe message_box_probe)

# Tests that write libvlc's registry key take turns.
mardel_windows_test(windows_registry_test
  SOURCES WindowsRegistryTest.cpp
  LIBS mardel_fake_control
  PROPERTIES RESOURCE_LOCK mardel_registry)

# The argument vector that TMardel gives libvlc_new on Windows equals the Linux one, for
# versions on each side of the option thresholds.
set(probe_variants v1_0_5=1.0.5 v1_1_1=1.1.1 v2_0_8=2.0.8 v3_0_20=3.0.20)
add_executable(arguments_probe ArgumentsProbe.cpp ${fake_sources}/FakeAttach.cpp)
target_include_directories(arguments_probe PRIVATE ${MARDEL_TOP}/tests)
target_link_libraries(arguments_probe PRIVATE mardel_classes)
add_dependencies(arguments_probe mardel_fakes)

string(REPLACE ";" "," variants_arg "${probe_variants}")
ExternalProject_Add(host_arguments_probe
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/host
  BINARY_DIR ${CMAKE_BINARY_DIR}/host-build
  CMAKE_ARGS -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
    -DMARDEL_TOP=${MARDEL_TOP} -DMARDEL_FAKE_DIR=${CMAKE_BINARY_DIR}/host-fake
    -DMARDEL_PROBE_DIR=${CMAKE_BINARY_DIR}/host-bin -DMARDEL_PROBE_VARIANTS=${variants_arg}
  LIST_SEPARATOR ","
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
add_dependencies(arguments_probe host_arguments_probe)
# Lists cross the command line joined by "|".
list(TRANSFORM probe_variants REPLACE "=.*" "")
string(REPLACE ";" "|" variants_arg "${probe_variants}")
string(REPLACE ";" "|" wine_run "${CMAKE_CROSSCOMPILING_EMULATOR}")
add_test(NAME TMardelArguments.EqualOnWindowsAndLinux
  COMMAND ${CMAKE_COMMAND} -DWINE_RUN=${wine_run}
    -DWINDOWS_PROBE=$<TARGET_FILE:arguments_probe> -DWINDOWS_FAKES=${MARDEL_FAKE_ROOT}
    -DLINUX_PROBE=${CMAKE_BINARY_DIR}/host-bin/arguments_probe
    -DLINUX_FAKES=${CMAKE_BINARY_DIR}/host-fake -DOUT=${CMAKE_BINARY_DIR}/arguments
    -DVARIANTS=${variants_arg} -P ${CMAKE_CURRENT_SOURCE_DIR}/CompareArguments.cmake)
set_tests_properties(TMardelArguments.EqualOnWindowsAndLinux PROPERTIES LABELS windows)
