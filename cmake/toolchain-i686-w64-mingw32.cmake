# Cross-compiles for 32-bit Windows with Debian's mingw-w64 (see MingwToolchain.cmake).
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
