# Cross build for i686 Windows (mingw.cmake beside this file).
set(HOST_WINDOWS_ARCH i686)
include("${CMAKE_CURRENT_LIST_DIR}/mingw.cmake")
