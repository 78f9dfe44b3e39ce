# Runs one scenario script and compares what it prints (standard output, then standard error
# and the exit code) with the expected file beside it. The script runs from a fresh copy of its
# folder in the build tree, so the files it names are found beside it and the files it writes
# stay out of the source tree.
# A Windows build runs formhost under EMULATOR and measures text with the fonts in FONT_FOLDER.
string(REGEX REPLACE "\\.script$" ".expected" expected_file "${SCRIPT}")
get_filename_component(script_name "${SCRIPT}" NAME)
get_filename_component(script_folder "${SCRIPT}" DIRECTORY)
get_filename_component(name "${SCRIPT}" NAME_WE)
set(scratch "${WORK_DIR}/${name}")
file(REMOVE_RECURSE "${scratch}")
file(GLOB fixtures "${script_folder}/*")
list(FILTER fixtures EXCLUDE REGEX "\\.expected$")
file(COPY ${fixtures} DESTINATION "${scratch}")
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "XDG_CONFIG_HOME=${CONFIG_HOME}" "FONTCONFIG_FILE=${FONTCONFIG_FILE}"
          "HOST_FONT_FOLDER=${FONT_FOLDER}" ${emulator} "${FORMHOST}" script "${scratch}/${script_name}"
  WORKING_DIRECTORY "${scratch}"
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE code)
# The script's own path varies between checkouts; show it by name only. Lines may end in CR LF
# (formhost on Windows prints them so); the comparison ignores the ending.
string(REPLACE "${scratch}/${script_name}" "${script_name}" errors "${errors}")
include("${CMAKE_CURRENT_LIST_DIR}/compare_output.cmake")
compare_output("${output}" "${errors}" "${code}" "${expected_file}" "${script_name}")
