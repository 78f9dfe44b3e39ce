# The sample skin's pictures in examples/skin are what tools/skin/make_skin draws.
execute_process(COMMAND "${MAKE_SKIN}" "${OUT}" RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "make_skin failed")
endif()
foreach(picture back.png select.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${picture}"
                          "${SKIN}/${picture}" RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "examples/skin/${picture} is not what make_skin draws; run make_skin")
  endif()
endforeach()
