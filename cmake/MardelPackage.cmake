# Installation of the libraries, their headers and the programs; the exported CMake package,
# one pkg-config file per library, and the Debian packages cpack builds from them.
include(CMakePackageConfigHelpers)

set(MARDEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Mardel)
set(MARDEL_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(MARDEL_HEADER_DIR ${CMAKE_INSTALL_INCLUDEDIR}/mardel)

set(mardel_libraries mardel_platform mardel_binding mardel_classes)
if(TARGET mardel_player)
  list(APPEND mardel_libraries mardel_player)
endif()

install(TARGETS ${mardel_libraries} EXPORT MardelTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime
    NAMELINK_COMPONENT development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)

# The public headers keep the repository's folders, so includes read "player/...". Every
# header of a layer is public but the private ones, whose names end in "_p.h": those are
# neither installed nor documented (MardelDocs.cmake), and no public header includes one.
foreach(folder platform binding classes player)
  if(folder STREQUAL "player" AND NOT TARGET mardel_player)
    continue()
  endif()
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} DESTINATION ${MARDEL_HEADER_DIR}
    COMPONENT development
    FILES_MATCHING PATTERN "*.h" PATTERN "*.def" PATTERN "*_p.h" EXCLUDE)
endforeach()

# The documented include form <mardel/...>: the forwarding headers of include/mardel/.
set(mardel_player_forwards "")
if(NOT TARGET mardel_player)
  set(mardel_player_forwards PATTERN "MediaPlayer.h" EXCLUDE PATTERN "VideoWidget.h" EXCLUDE
    PATTERN "MardelPlayerUnit.h" EXCLUDE)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/mardel/ DESTINATION ${MARDEL_HEADER_DIR}
  COMPONENT development FILES_MATCHING PATTERN "*.h" ${mardel_player_forwards})

foreach(program MardelDemo MardelPlayerDemo)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
  endif()
endforeach()

install(EXPORT MardelTargets NAMESPACE Mardel:: DESTINATION ${MARDEL_CMAKE_DIR}
  COMPONENT development)
set(MARDEL_CONFIG_SHARED ${MARDEL_SHARED})
if(TARGET mardel_player)
  set(MARDEL_CONFIG_HAS_PLAYER ON)
else()
  set(MARDEL_CONFIG_HAS_PLAYER OFF)
endif()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/MardelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/MardelConfig.cmake INSTALL_DESTINATION ${MARDEL_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/MardelConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/MardelConfig.cmake
  ${PROJECT_BINARY_DIR}/MardelConfigVersion.cmake
  DESTINATION ${MARDEL_CMAKE_DIR} COMPONENT development)

# pkg-config: a static library also names the system libraries it needs; a shared one has
# them linked in already.
# The prefix is found from the file's own place, so an installed tree can move.
file(RELATIVE_PATH MARDEL_PC_TO_PREFIX /root/${MARDEL_PKGCONFIG_DIR} /root)
string(REGEX REPLACE "/$" "" MARDEL_PC_TO_PREFIX "${MARDEL_PC_TO_PREFIX}")
set(MARDEL_PC_CFLAGS "")
set(MARDEL_PC_STATIC_LIBS "")
set(MARDEL_PC_STATIC_REQUIRES "")
if(MARDEL_SHARED)
  set(MARDEL_PC_CFLAGS "-DMARDEL_SHARED_LIBRARIES")
else()
  foreach(library ${CMAKE_DL_LIBS})
    string(APPEND MARDEL_PC_STATIC_LIBS " -l${library}")
  endforeach()
  if(NOT WIN32)
    set(MARDEL_PC_STATIC_REQUIRES " x11 xext")
  endif()
endif()
foreach(library platform binding classes player)
  if(library STREQUAL "player" AND NOT TARGET mardel_player)
    continue()
  endif()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/pkgconfig/mardel-${library}.pc.in
    ${PROJECT_BINARY_DIR}/pkgconfig/mardel-${library}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/mardel-${library}.pc
    DESTINATION ${MARDEL_PKGCONFIG_DIR} COMPONENT development)
endforeach()

# Debian packages: the libraries and programs, and the development files.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mardel)
set(CPACK_PACKAGE_VENDOR "Mardel developers")
set(CPACK_PACKAGE_CONTACT "Mardel developers <mardel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Qt media player component that loads libvlc at run time")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libmardel${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "libvlc5, libvlc-bin, vlc-plugin-base, vlc-plugin-video-output")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libmardel-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
  "libmardel${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION}), qt6-base-dev, libx11-dev, libxext-dev")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "Mardel libraries and the two demonstration programs")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
  "Mardel headers, CMake package and pkg-config files")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
include(CPack)
