# Configures and builds a project from scratch against the staged package, given nothing but
# CMAKE_PREFIX_PATH.
file(REMOVE_RECURSE "${BINARY}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=CMAKE_PREFIX_PATH --unset=PKG_CONFIG_PATH
          ${CMAKE_COMMAND} -S "${SOURCE}" -B "${BINARY}" -G Ninja "-DCMAKE_PREFIX_PATH=${PREFIX}"
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build "${BINARY}" COMMAND_ERROR_IS_FATAL ANY)
