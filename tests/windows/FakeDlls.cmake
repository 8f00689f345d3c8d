# The fake libvlc as Windows DLLs: fake/<variant>/libvlc.dll and libvlccore.dll, in the
# variants of the Linux fake, one of them with a version resource and one built for x64.
set(MARDEL_FAKE_ROOT ${CMAKE_BINARY_DIR}/fake)
set(fake_sources ${MARDEL_TOP}/tests/fake)
include(${fake_sources}/FakeControl.cmake)

# mardel_fake_dll(<variant> <version text> [NIL] [RESOURCE <rc file>] [HIDE <entry points...>])
function(mardel_fake_dll variant version)
  cmake_parse_arguments(arg "NIL" "RESOURCE" "HIDE" ${ARGN})
  set(dir ${MARDEL_FAKE_ROOT}/${variant})
  add_library(fake_vlc_${variant} SHARED ${fake_sources}/FakeLibvlc.cpp ${fake_sources}/FakeVersion.cpp
    ${arg_RESOURCE})
  target_include_directories(fake_vlc_${variant} PRIVATE ${MARDEL_TOP} ${MARDEL_TOP}/include
    ${MARDEL_TOP}/tests)
  set_target_properties(fake_vlc_${variant} PROPERTIES PREFIX "" OUTPUT_NAME libvlc
    RUNTIME_OUTPUT_DIRECTORY ${dir} ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/import/${variant})
  target_compile_definitions(fake_vlc_${variant} PRIVATE FAKE_VERSION="${version}")
  # va_list carries attributes on this target that template arguments drop. A fake needs
  # no optimising, and builds twice as fast without it.
  target_compile_options(fake_vlc_${variant} PRIVATE -Wno-ignored-attributes -O0 -g0)
  if(arg_NIL)
    target_compile_definitions(fake_vlc_${variant} PRIVATE FAKE_VERSION_NIL)
  endif()
  # A hidden entry point is defined under another name, so the DLL does not export it.
  foreach(name ${arg_HIDE})
    target_compile_definitions(fake_vlc_${variant} PRIVATE ${name}=mardel_hidden_${name})
  endforeach()
  add_library(fake_vlccore_${variant} SHARED ${fake_sources}/FakeCore.c)
  set_target_properties(fake_vlccore_${variant} PROPERTIES PREFIX "" OUTPUT_NAME libvlccore
    RUNTIME_OUTPUT_DIRECTORY ${dir} ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/import/${variant})
  add_dependencies(mardel_fakes fake_vlc_${variant} fake_vlccore_${variant})
endfunction()

mardel_fake_dll(v0_9_10 "0.9.10")
mardel_fake_dll(v1_0_5 "1.0.5")
mardel_fake_dll(v1_1_1 "1.1.1")
mardel_fake_dll(v1_256_3 "1.256.3")
mardel_fake_dll(v2_0_8 "2.0.8")
mardel_fake_dll(v2_1_5 "2.1.5")
mardel_fake_dll(v2_2_0_noeq "2.2.0" HIDE libvlc_audio_equalizer_new)
mardel_fake_dll(v2_2_8 "2.2.8" RESOURCE ${CMAKE_CURRENT_SOURCE_DIR}/NeutralVersion.rc)
mardel_fake_dll(v3_0_20 "3.0.20 Vetinari" RESOURCE ${CMAKE_CURRENT_SOURCE_DIR}/Version3020.rc)
mardel_fake_dll(v4_0_0 "4.0.0")
mardel_fake_dll(vnil "" NIL)

# The 64-bit fake, built by the x86_64 cross compiler in a project of its own.
include(ExternalProject)
ExternalProject_Add(fake_vlc_x64
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/fake64
  BINARY_DIR ${CMAKE_BINARY_DIR}/fake64-build
  CMAKE_ARGS --toolchain ${MARDEL_TOP}/cmake/toolchain-x86_64-w64-mingw32.cmake
    -DMARDEL_TOP=${MARDEL_TOP} -DMARDEL_FAKE_DIR=${MARDEL_FAKE_ROOT}/x64
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${MARDEL_FAKE_ROOT}/x64/libvlc.dll)
add_dependencies(mardel_fakes fake_vlc_x64)
