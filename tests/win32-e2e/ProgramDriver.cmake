# orvane_win32_driver: drives a running orvane.exe from a second process through its standard
# controls. The end-to-end tests, the screenshot and the Win32 window's benchmarks use it, so a
# build with the benchmarks but not the tests defines it too; the first to include this does.
include_guard(GLOBAL)

add_library(orvane_win32_driver STATIC
    "${PROJECT_SOURCE_DIR}/tests/win32-e2e/ProgramDriver.cpp"
    "${PROJECT_SOURCE_DIR}/tests/win32-e2e/ProgramDriver.h"
    "${PROJECT_SOURCE_DIR}/tests/win32-e2e/TableWindowDriver.cpp"
    "${PROJECT_SOURCE_DIR}/tests/win32-e2e/TableWindowDriver.h")
target_include_directories(orvane_win32_driver PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_features(orvane_win32_driver PUBLIC cxx_std_20)
target_link_libraries(orvane_win32_driver PUBLIC user32 gdi32 comctl32)
orvane_set_warnings(orvane_win32_driver)
