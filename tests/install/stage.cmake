# Installs the build into a fresh staging prefix, then registers the staged control libraries
# with the one command the package installs for it, in a per-user folder of the tests' own.
file(REMOVE_RECURSE "${PREFIX}" "${CONFIG_HOME}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH "XDG_CONFIG_HOME=${CONFIG_HOME}"
          "${PREFIX}/bin/songdeck-register"
  COMMAND_ERROR_IS_FATAL ANY)
# The registry names the staged libraries, not the build's.
file(READ "${CONFIG_HOME}/formhost/registry.json" registry)
foreach(library Songdeck Slidewell)
  if(NOT registry MATCHES "\"library\": \"${PREFIX}/[^\"]*lib${library}\\.so\"")
    message(FATAL_ERROR "The registry does not name the staged ${library}:\n${registry}")
  endif()
endforeach()
