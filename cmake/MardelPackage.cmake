# Installation of the libraries, their headers and the programs; the exported CMake package,
# one pkg-config file per library, and the Debian packages cpack builds from them.
include(CMakePackageConfigHelpers)

set(MARDEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Mardel)
set(MARDEL_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(MARDEL_HEADER_DIR ${CMAKE_INSTALL_INCLUDEDIR}/mardel)

set(mardel_libraries mardel_platform mardel_binding mardel_classes)
foreach(library mardel_native_display mardel_player)
  if(TARGET ${library})
    list(APPEND mardel_libraries ${library})
  endif()
endforeach()

install(TARGETS ${mardel_libraries} EXPORT MardelTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime
    NAMELINK_COMPONENT development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)

# The declared public headers (mardel_public_headers), flat in <include>/mardel/: programs
# include them as <mardel/...>, and they include each other so.
foreach(library ${mardel_libraries})
  get_target_property(headers ${library} MARDEL_PUBLIC_HEADERS)
  install(FILES ${headers} DESTINATION ${MARDEL_HEADER_DIR} COMPONENT development)
endforeach()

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
if(TARGET mardel_qml)
  set(MARDEL_CONFIG_HAS_QML ON)
else()
  set(MARDEL_CONFIG_HAS_QML OFF)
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

# Debian packages: the libraries and programs, and the development files, for /usr (CPack
# runs ldconfig on install and removal for libraries there). They ship shared libraries:
# cpack refuses a static build (MardelCPackChecks.cmake); the preset "package" configures a
# shared one for /usr, with GNUInstallDirs' multiarch library directory.
set(CPACK_GENERATOR DEB)
set(CPACK_MARDEL_SHARED ${MARDEL_SHARED})
set(CPACK_MARDEL_BINARY_DIR ${PROJECT_BINARY_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/MardelCPackChecks.cmake)
set(CPACK_PACKAGE_NAME mardel)
set(CPACK_PACKAGE_VENDOR "Mardel developers")
set(CPACK_PACKAGE_CONTACT "Mardel developers <mardel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Qt media player component that loads libvlc at run time")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libmardel${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_GENERATE_SHLIBS ON)
# libvlc-bin refreshes libvlc's plugin cache, without which every start scans the plugins.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS
  "libvlc5, libvlc-bin, vlc-plugin-base, vlc-plugin-video-output")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libmardel-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# What MardelConfig.cmake finds: Qt's Widgets (qt6-base-dev), Multimedia and Qml, and X11.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
  "libmardel${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION}), qt6-base-dev, qt6-multimedia-dev, \
qt6-declarative-dev, libx11-dev, libxext-dev")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "Mardel libraries and the two demonstration programs")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
  "Mardel headers, CMake package, pkg-config files and the Qt Designer plugin")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
include(CPack)
