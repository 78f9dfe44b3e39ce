# What a program printed, as the expected files hold it: standard output, then its standard error
# after "stderr: " and its exit code after "exit: " when either is there; line ends as LF.
# Stops the test naming WHAT when it differs from the file EXPECTED.
# Line ends as LF in the variables named, as a Windows program's output reads on Linux.
macro(lf_line_ends)
  foreach(variable ${ARGN})
    string(REPLACE "\r\n" "\n" ${variable} "${${variable}}")
  endforeach()
endmacro()

function(compare_output output errors code expected_file what)
  lf_line_ends(output errors)
  set(actual "${output}")
  if(NOT errors STREQUAL "")
    string(APPEND actual "stderr: ${errors}")
  endif()
  if(NOT code EQUAL 0)
    string(APPEND actual "exit: ${code}\n")
  endif()
  file(READ "${expected_file}" expected)
  lf_line_ends(expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "Output of ${what} differs from ${expected_file}:\n"
                        "--- expected\n${expected}--- actual\n${actual}")
  endif()
endfunction()
