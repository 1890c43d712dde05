# Cross-compiles for Windows with Debian's mingw-w64 and runs the results under Wine. Included by
# the toolchain file of each architecture, which sets CMAKE_SYSTEM_PROCESSOR and
# ORVANE_MINGW_TRIPLE first.
if(NOT ORVANE_MINGW_TRIPLE)
    message(FATAL_ERROR "ORVANE_MINGW_TRIPLE is not set: use mingw-w64-x86_64.cmake or "
                        "mingw-w64-i686.cmake as the toolchain file")
endif()
set(CMAKE_SYSTEM_NAME Windows)

# The posix thread model gives std::thread and std::mutex, which GoogleTest's headers use.
find_program(CMAKE_C_COMPILER NAMES ${ORVANE_MINGW_TRIPLE}-gcc-posix ${ORVANE_MINGW_TRIPLE}-gcc
             REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${ORVANE_MINGW_TRIPLE}-g++-posix ${ORVANE_MINGW_TRIPLE}-g++
             REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${ORVANE_MINGW_TRIPLE}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${ORVANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Link the C and C++ runtimes and winpthread into each program, so that an .exe needs no DLL
# beside it: only the DLLs that every Windows has.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian's `wine` runs 32-bit programs with its 32-bit loader (wine32:i386) and 64-bit ones with
# wine64, in the same prefix; wine64 itself lies outside PATH.
find_program(ORVANE_WINE_EXECUTABLE NAMES wine wine64 PATHS /usr/lib/wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${ORVANE_WINE_EXECUTABLE}")

# List the tests when ctest runs, inside the Wine prefix that the test run provides, not when
# they are built.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
