# Runs an installed program (no LD_LIBRARY_PATH, the staged registry) in WORKDIR, with the
# arguments in ARGS_FILE (one a line) when given, and compares what it prints (standard output,
# then standard error and the exit code) with EXPECTED, or with the .expected beside ARGS_FILE.
set(args "")
if(DEFINED ARGS_FILE)
  file(STRINGS "${ARGS_FILE}" args ENCODING UTF-8)
  string(REGEX REPLACE "\\.args$" ".expected" EXPECTED "${ARGS_FILE}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH "XDG_CONFIG_HOME=${CONFIG_HOME}"
          "FONTCONFIG_FILE=${FONTCONFIG_FILE}" "${PROGRAM}" ${args}
  WORKING_DIRECTORY "${WORKDIR}"
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE code)
include("${CMAKE_CURRENT_LIST_DIR}/../compare_output.cmake")
compare_output("${output}" "${errors}" "${code}" "${EXPECTED}" "${PROGRAM} ${args}")
# A picture the program says it wrote is there.
if(output MATCHES "\nwrote ([^ ]+) \\(" AND NOT EXISTS "${WORKDIR}/${CMAKE_MATCH_1}")
  message(FATAL_ERROR "${PROGRAM} did not write ${CMAKE_MATCH_1}")
endif()
# No shell ran the player: what a shell would have run left nothing behind.
if(EXISTS "${WORKDIR}/pwned")
  message(FATAL_ERROR "A player command went through a shell")
endif()
