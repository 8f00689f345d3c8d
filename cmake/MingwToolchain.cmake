# What the mingw-w64 toolchain files share: Debian's cross compiler for the processor that
# the including file sets (posix threads), with the C++ and thread run-times linked
# statically so that programs need no DLLs of the compiler.
set(CMAKE_SYSTEM_NAME Windows)

set(MARDEL_MINGW_PREFIX ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${MARDEL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MARDEL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${MARDEL_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MARDEL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
