# Configures and builds a project from scratch against the staged package, given nothing but
# CMAKE_PREFIX_PATH, with the outer build's compiler (CXX) and C++ flags (CXX_FLAGS).
file(REMOVE_RECURSE "${BINARY}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=CMAKE_PREFIX_PATH --unset=PKG_CONFIG_PATH
          ${CMAKE_COMMAND} -S "${SOURCE}" -B "${BINARY}" -G Ninja "-DCMAKE_PREFIX_PATH=${PREFIX}"
          "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build "${BINARY}" COMMAND_ERROR_IS_FATAL ANY)
