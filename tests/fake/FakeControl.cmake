# What the tests reach the fake through, in the Linux and the Windows build alike: the target
# that builds every variant (mardel_fakes) and the library that attaches to a variant's state.
# Set MARDEL_FAKE_ROOT, the variants' directory, first.
add_custom_target(mardel_fakes)

add_library(mardel_fake_control STATIC ${PROJECT_SOURCE_DIR}/tests/fake/FakeAttach.cpp
  ${PROJECT_SOURCE_DIR}/tests/fake/FakeVariantDirectory.cpp)
target_include_directories(mardel_fake_control PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(mardel_fake_control PUBLIC mardel_binding)
target_compile_definitions(mardel_fake_control PUBLIC MARDEL_FAKE_ROOT="${MARDEL_FAKE_ROOT}")
add_dependencies(mardel_fake_control mardel_fakes)
