include_guard(GLOBAL)

# How the component's libraries are built: static by default, shared on request, with
# hidden symbols so that only the marked public API leaves a shared library.
option(MARDEL_SHARED "Build the libraries as shared libraries" OFF)

if(MARDEL_SHARED)
  set(MARDEL_LIBRARY_TYPE SHARED)
else()
  set(MARDEL_LIBRARY_TYPE STATIC)
endif()

include(GNUInstallDirs)

# mardel_public_library(<target> <export name> <mark>)
# Gives a library of the component its exported name, its visibility, the define that turns
# its API mark into an export, and include directories that also hold once installed:
# <mardel/...> (include/mardel/ forwards to the layers' headers) and the layers' own paths.
function(mardel_public_library target exportName mark)
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${exportName}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    VERSION "${PROJECT_VERSION}"
    SOVERSION "${PROJECT_VERSION_MAJOR}")
  target_compile_definitions(${target} PRIVATE MARDEL_BUILDING_${mark})
  if(MARDEL_SHARED)
    target_compile_definitions(${target} PUBLIC MARDEL_SHARED_LIBRARIES)
  endif()
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES
    "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>"
    "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>"
    "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/mardel>"
    "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
  add_library(Mardel::${exportName} ALIAS ${target})
endfunction()
