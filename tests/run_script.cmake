# Runs one scenario script and compares what it prints (standard output, then standard error
# and the exit code) with the expected file beside it.
# A Windows build runs formhost under EMULATOR and measures text with the fonts in FONT_FOLDER.
string(REGEX REPLACE "\\.script$" ".expected" expected_file "${SCRIPT}")
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "XDG_CONFIG_HOME=${CONFIG_HOME}" "FONTCONFIG_FILE=${FONTCONFIG_FILE}"
          "HOST_FONT_FOLDER=${FONT_FOLDER}" ${emulator} "${FORMHOST}" script "${SCRIPT}"
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE code)
# Lines may end in CR LF (formhost on Windows prints them so); the comparison ignores the ending.
string(REPLACE "\r\n" "\n" output "${output}")
string(REPLACE "\r\n" "\n" errors "${errors}")
# The script's own path varies between checkouts; show it by name only.
get_filename_component(script_name "${SCRIPT}" NAME)
string(REPLACE "${SCRIPT}" "${script_name}" errors "${errors}")
set(actual "${output}")
if(NOT errors STREQUAL "")
  string(APPEND actual "stderr: ${errors}")
endif()
if(NOT code EQUAL 0)
  string(APPEND actual "exit: ${code}\n")
endif()
file(READ "${expected_file}" expected)
string(REPLACE "\r\n" "\n" expected "${expected}")
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "Output of ${script_name} differs from its expected file:\n"
                      "--- expected\n${expected}--- actual\n${actual}")
endif()
