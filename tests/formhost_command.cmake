# Runs formhost with ARGS (separated by "|") and checks its exit code against EXIT, its standard
# output against the regular expression STDOUT and its standard error against STDERR (each
# checked only when given; "^$" asks for nothing). A Windows build runs formhost under EMULATOR.
string(REPLACE "|" ";" arguments "${ARGS}")
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
execute_process(
  COMMAND ${emulator} "${FORMHOST}" ${arguments}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE code)
include("${CMAKE_CURRENT_LIST_DIR}/compare_output.cmake")
lf_line_ends(output errors)
set(problems "")
if(NOT code STREQUAL "${EXIT}")
  string(APPEND problems "exit code ${code}, expected ${EXIT}\n")
endif()
if(DEFINED STDOUT AND NOT output MATCHES "${STDOUT}")
  string(APPEND problems "standard output does not match ${STDOUT}\n")
endif()
if(DEFINED STDERR AND NOT errors MATCHES "${STDERR}")
  string(APPEND problems "standard error does not match ${STDERR}\n")
endif()
if(NOT problems STREQUAL "")
  message(FATAL_ERROR "formhost ${arguments}:\n${problems}--- stdout\n${output}--- stderr\n"
                      "${errors}")
endif()
