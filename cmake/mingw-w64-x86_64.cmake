# Cross-compiles for 64-bit Windows with Debian's mingw-w64 and runs the results under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVANE_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix thread model gives std::thread and std::mutex, which GoogleTest's headers use.
find_program(CMAKE_C_COMPILER NAMES ${ORVANE_MINGW_TRIPLE}-gcc-posix ${ORVANE_MINGW_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${ORVANE_MINGW_TRIPLE}-g++-posix ${ORVANE_MINGW_TRIPLE}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${ORVANE_MINGW_TRIPLE}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${ORVANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Link the C and C++ runtimes and winpthread into each program, so an .exe runs under Wine with
# no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian's `wine` starts wine64 for 64-bit programs (and says so unless WINEDEBUG is -all);
# wine64 itself lies outside PATH.
find_program(ORVANE_WINE_EXECUTABLE NAMES wine wine64 PATHS /usr/lib/wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${ORVANE_WINE_EXECUTABLE}")

# List the tests when ctest runs, inside the Wine prefix that the test run provides, not when
# they are built.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
