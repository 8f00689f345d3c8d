# Read by cpack before it packs: the Debian packages ship shared libraries.
if(NOT CPACK_MARDEL_SHARED)
  message(FATAL_ERROR
    "${CPACK_MARDEL_BINARY_DIR} is a static build: the Debian packages ship shared libraries "
    "and the QML module. Make them from the preset \"package\":\n"
    "  cmake --preset package && cmake --build --preset package\n"
    "  cd build-package && cpack -G DEB")
endif()
