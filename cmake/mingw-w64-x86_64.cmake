# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX
# threads variant, for std::thread), as scripts/build-windows does:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DREVALOR_CLI_ONLY=ON
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(REVALOR_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${REVALOR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${REVALOR_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${REVALOR_MINGW_PREFIX}-windres)

# Libraries and headers come from the MinGW tree only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${REVALOR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One file that runs on any Windows: the C++ runtime, the threads library
# and zlib linked in, no DLL beside the program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(ZLIB_USE_STATIC_LIBS ON)
