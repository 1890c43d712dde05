# Toolchain file for 32-bit Windows (i686) with Debian's mingw-w64. Its programs run on 32-bit
# Windows and, under WOW64, on 64-bit Windows.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(ORVANE_MINGW_TRIPLE i686-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
