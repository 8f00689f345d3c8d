include_guard(GLOBAL)

# How the component's libraries are built: static by default, shared on request
# (MardelOptions.cmake), with hidden symbols so that only the marked public API leaves a
# shared library.
include(${CMAKE_CURRENT_LIST_DIR}/MardelOptions.cmake)
include(GNUInstallDirs)

# mardel_public_library(<target> <export name> <mark>)
# Gives a library of the component its exported name, its visibility, the define that turns
# its API mark into an export, C++20, the warnings, and its include directories: the source
# root for its own files, and for its users <mardel/...> alone, in the tree as once installed.
function(mardel_public_library target exportName mark)
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${exportName}
    CXX_EXTENSIONS OFF
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    VERSION "${PROJECT_VERSION}"
    SOVERSION "${PROJECT_VERSION_MAJOR}")
  target_compile_definitions(${target} PRIVATE MARDEL_BUILDING_${mark})
  if(MARDEL_SHARED)
    target_compile_definitions(${target} PUBLIC MARDEL_SHARED_LIBRARIES)
  endif()
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:mardel_warnings>)
  # First: a parent project's include directories may hold folders named as the layers.
  target_include_directories(${target} BEFORE PRIVATE ${PROJECT_SOURCE_DIR})
  target_include_directories(${target} PUBLIC
    "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>"
    "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
  add_library(Mardel::${exportName} ALIAS ${target})
endfunction()

# mardel_public_headers(<target> <header>...)
# Declares the headers of a library that programs include, as <mardel/<file name>>: they are
# installed flat into <include>/mardel/ (MardelPackage.cmake) and documented (MardelDocs.cmake).
# A header of the list includes the others by the same names, which the tree resolves through
# one forwarding file each in include/mardel/.
function(mardel_public_headers target)
  foreach(header ${ARGN})
    get_filename_component(path ${header} ABSOLUTE)
    get_filename_component(name ${header} NAME)
    file(RELATIVE_PATH fromForwarder ${PROJECT_SOURCE_DIR}/include/mardel ${path})
    set(forwarder ${PROJECT_SOURCE_DIR}/include/mardel/${name})
    set(expected "#include \"${fromForwarder}\"\n")
    set(found "")
    if(EXISTS ${forwarder})
      file(READ ${forwarder} found)
    endif()
    if(NOT found STREQUAL expected)
      message(FATAL_ERROR "include/mardel/${name} should hold the one line: ${expected}")
    endif()
    set_property(TARGET ${target} APPEND PROPERTY MARDEL_PUBLIC_HEADERS ${path})
    set_property(GLOBAL APPEND PROPERTY MARDEL_PUBLIC_HEADERS ${path})
  endforeach()
endfunction()
