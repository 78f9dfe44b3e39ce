# Builds the ten-line program with the compiler alone and the flags pkg-config gives for the
# staged package (and the outer build's C++ flags, CXX_FLAGS), then runs it as run_installed.cmake
# does.
set(ENV{PKG_CONFIG_PATH} "${PREFIX}/lib/pkgconfig")
execute_process(COMMAND pkg-config --cflags --libs songdeck
  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(flags UNIX_COMMAND "${flags}")
separate_arguments(build_flags UNIX_COMMAND "${CXX_FLAGS}")
get_filename_component(folder "${PROGRAM}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${CXX}" -std=c++20 ${build_flags} "${SOURCE}" -o "${PROGRAM}" ${flags}
  COMMAND_ERROR_IS_FATAL ANY)
include("${CMAKE_CURRENT_LIST_DIR}/run_installed.cmake")
