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
  SOURCES WindowsLoadTest.cpp WindowsPlaceholderTest.cpp WindowsPlayerWindowTest.cpp
  LIBS mardel_fake_control user32)
target_compile_definitions(windows_binding_test PRIVATE
  MARDEL_PLACEHOLDER_PROBE="$<TARGET_FILE:placeholder_probe>"
  MARDEL_MESSAGE_BOX_PROBE="$<TARGET_FILE:message_box_probe>")
add_dependencies(windows_binding_test placeholder_probe message_box_probe)

# Tests that write libvlc's registry key take turns.
mardel_windows_test(windows_registry_test
  SOURCES WindowsRegistryTest.cpp
  LIBS mardel_fake_control
  PROPERTIES RESOURCE_LOCK mardel_registry)
