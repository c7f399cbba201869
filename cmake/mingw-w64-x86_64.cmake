# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (the POSIX-thread
# variant, which C++ threads and the standard library's locks need), and
# runs what it builds under Wine. The window program uses the native Win32
# backend (src/platform/win32), so no toolkit is needed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Self-contained programs: no MinGW runtime libraries to ship beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Release programs are stripped: what users install.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
# Wine with its own prefix in the build folder, quiet.
find_program(WINE64 NAMES wine64 wine PATHS /usr/lib/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all ${WINE64})
set(PIPESTRENGTH_BENCH OFF CACHE BOOL "")
