# Cross build for Windows with Debian's mingw-w64 compilers (the -posix variants, whose C++
# library has std::thread), for the architecture HOST_WINDOWS_ARCH the including toolchain file
# names. HOST_WINDOWS_DEPS names the folder the dependencies built from Debian's sources are
# installed in.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${HOST_WINDOWS_ARCH})
set(CMAKE_C_COMPILER ${HOST_WINDOWS_ARCH}-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${HOST_WINDOWS_ARCH}-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER ${HOST_WINDOWS_ARCH}-w64-mingw32-windres)

# Libraries and headers come only from the mingw-w64 tree and the dependencies folder; programs
# of the build machine stay usable.
set(HOST_WINDOWS_DEPS "" CACHE PATH "Dependencies built for this architecture")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HOST_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH "/usr/${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32" "${HOST_WINDOWS_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Tests and build steps run the programs under Wine, in a Wine prefix inside the build folder.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run" "${CMAKE_BINARY_DIR}/wine")
# zlib from libz-mingw-w64-dev, linked in: one DLL fewer to carry.
set(ZLIB_USE_STATIC_LIBS ON)
# Under Wine the build machine's root is drive Z: paths handed to the programs as text (in the
# environment, in compiled-in names) carry it.
set(HOST_TARGET_PATH_PREFIX "Z:")
