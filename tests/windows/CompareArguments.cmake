# Runs the argument probe of both systems against the fake of each variant and fails when
# the lists differ. Expects WINE_RUN and VARIANTS (lists joined by "|"), WINDOWS_PROBE,
# WINDOWS_FAKES, LINUX_PROBE, LINUX_FAKES and OUT to be set.
string(REPLACE "|" ";" WINE_RUN "${WINE_RUN}")
string(REPLACE "|" ";" VARIANTS "${VARIANTS}")
file(MAKE_DIRECTORY ${OUT})
foreach(variant IN LISTS VARIANTS)
  string(REPLACE "/" "\\" windows_dir "Z:${WINDOWS_FAKES}/${variant}")
  string(REPLACE "/" "\\" windows_out "Z:${OUT}/${variant}-windows.txt")
  execute_process(COMMAND ${WINE_RUN} ${WINDOWS_PROBE} ${windows_dir} ${windows_out}
    RESULT_VARIABLE windows_result)
  execute_process(COMMAND ${LINUX_PROBE} ${LINUX_FAKES}/${variant} ${OUT}/${variant}-linux.txt
    RESULT_VARIABLE linux_result)
  if(NOT windows_result EQUAL 0 OR NOT linux_result EQUAL 0)
    message(FATAL_ERROR "${variant}: the probes ended with ${windows_result} and ${linux_result}")
  endif()
  file(READ ${OUT}/${variant}-windows.txt windows_list)
  file(READ ${OUT}/${variant}-linux.txt linux_list)
  if(NOT windows_list MATCHES "^<directory>\n--ignore-config\n--intf=dummy\n--quiet\n--osd\n")
    message(FATAL_ERROR "${variant}: unexpected Windows list:\n${windows_list}")
  endif()
  if(NOT windows_list STREQUAL linux_list)
    message(FATAL_ERROR "${variant}: Windows list\n${windows_list}differs from Linux list\n${linux_list}")
  endif()
  message(STATUS "${variant}: both systems pass\n${windows_list}")
endforeach()
