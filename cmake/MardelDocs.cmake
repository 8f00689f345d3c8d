# API documentation of the public headers, with the guide as its main page:
# cmake --build <build dir> --target mardel_docs
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
  message(STATUS "doxygen not found: no API documentation target")
  return()
endif()

set(DOXYGEN_PROJECT_NAME "Mardel")
set(DOXYGEN_PROJECT_NUMBER ${PROJECT_VERSION})
set(DOXYGEN_PROJECT_BRIEF "Qt media player component that loads libvlc at run time")
set(DOXYGEN_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/docs)
set(DOXYGEN_USE_MDFILE_AS_MAINPAGE ${PROJECT_SOURCE_DIR}/docs/guide.md)
# The pages document the declared public headers alone (mardel_public_headers).
get_property(mardel_doc_headers GLOBAL PROPERTY MARDEL_PUBLIC_HEADERS)
list(FILTER mardel_doc_headers INCLUDE REGEX "[.]h$")
set(DOXYGEN_EXTRACT_ALL YES)
set(DOXYGEN_EXTRACT_STATIC YES)
set(DOXYGEN_GENERATE_LATEX NO)
set(DOXYGEN_WARN_IF_UNDOCUMENTED NO)
set(DOXYGEN_QUIET YES)
set(DOXYGEN_STRIP_FROM_PATH ${PROJECT_SOURCE_DIR})
set(DOXYGEN_STRIP_FROM_INC_PATH ${PROJECT_SOURCE_DIR})
set(DOXYGEN_FULL_PATH_NAMES YES)
# The headers' plain line comments become their documentation.
set(DOXYGEN_INPUT_FILTER "sed -f ${CMAKE_CURRENT_LIST_DIR}/DoxygenComments.sed")
set(DOXYGEN_ENABLE_PREPROCESSING YES)
set(DOXYGEN_MACRO_EXPANSION YES)
set(DOXYGEN_EXPAND_ONLY_PREDEF YES)
set(DOXYGEN_PREDEFINED MARDEL_PLATFORM_API= MARDEL_BINDING_API= MARDEL_CLASSES_API=
  MARDEL_PLAYER_API= Q_OBJECT= "Q_PROPERTY(x)=" "Q_DECLARE_OPAQUE_POINTER(x)=")

doxygen_add_docs(mardel_docs
  ${PROJECT_SOURCE_DIR}/docs/guide.md ${mardel_doc_headers}
  COMMENT "Writing the API documentation to ${PROJECT_BINARY_DIR}/docs/html")
