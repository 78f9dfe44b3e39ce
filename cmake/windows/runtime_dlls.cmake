# The compiler's runtime DLLs go beside the programs, as a Windows program ships them: the C++
# library, the unwinder and the threads library, shared by the host library, the control
# libraries and the programs, so that exceptions and objects cross between them.
#
# They must stay shared. Linked statically (-static-libgcc -static-libstdc++), each DLL gets an
# unwinder of its own, and on i686, whose DWARF-2 unwinder finds frames through a table each module
# registers with its own copy, an exception thrown in one module cannot be caught in another: a
# runtime error a control raises while the bar reads its saved properties ("Type mismatch", thrown
# in the control library and caught by formhost) ends the process in std::terminate.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(IS_ABSOLUTE "${found}" AND EXISTS "${found}")
    file(COPY "${found}" DESTINATION "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  endif()
endforeach()
