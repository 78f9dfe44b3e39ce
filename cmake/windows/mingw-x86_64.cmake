# Cross build for x86_64 Windows (mingw.cmake beside this file).
set(HOST_WINDOWS_ARCH x86_64)
include("${CMAKE_CURRENT_LIST_DIR}/mingw.cmake")
