# platform/, binding/ and classes/ of the tree at MARDEL_TOP, without the Qt parts, and the
# include roots by which the tests also reach the layers' private headers.
# The layers take their include root from the project's source directory.
set(PROJECT_SOURCE_DIR ${MARDEL_TOP})
set(MARDEL_BUILD_GUI OFF)

add_subdirectory(${MARDEL_TOP}/platform platform)
add_subdirectory(${MARDEL_TOP}/binding binding)
add_subdirectory(${MARDEL_TOP}/classes classes)
include_directories(${MARDEL_TOP} ${MARDEL_TOP}/include)
