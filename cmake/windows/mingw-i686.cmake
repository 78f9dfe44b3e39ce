# Cross build for i686 Windows with Debian's mingw-w64 compilers (the -posix variants, whose C++
# library has std::thread). HOST_WINDOWS_DEPS names the folder the dependencies built from
# Debian's sources are installed in.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake")
