# Installs the build into a scratch DESTDIR and checks that the program, its desktop entry and
# its icons land where a Linux desktop looks for them.
# Run with -DBUILD_DIR=... -DSOURCE_DIR=... -DSCRATCH=... -DBINDIR=... -DDATADIR=...
set(prefix /usr)
file(REMOVE_RECURSE "${SCRATCH}")
set(ENV{DESTDIR} "${SCRATCH}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(root "${SCRATCH}${prefix}")
set(program "${root}/${BINDIR}/orvane")
if(NOT EXISTS "${program}")
    message(FATAL_ERROR "the program is not installed: ${program}")
endif()
execute_process(COMMAND test -x "${program}" RESULT_VARIABLE not_executable)
if(not_executable)
    message(FATAL_ERROR "the installed program is not executable: ${program}")
endif()

set(entry "${root}/${DATADIR}/applications/orvane.desktop")
if(NOT EXISTS "${entry}")
    message(FATAL_ERROR "the desktop entry is not installed: ${entry}")
endif()
file(STRINGS "${entry}" lines REGEX "^(Exec|Icon)=")
if(NOT lines STREQUAL "Exec=orvane %f;Icon=orvane")
    message(FATAL_ERROR "the desktop entry must run orvane on a file and show its icon; it says: ${lines}")
endif()

foreach(file mime/packages/orvane.xml metainfo/org.example.orvane.metainfo.xml)
    if(NOT EXISTS "${root}/${DATADIR}/${file}")
        message(FATAL_ERROR "${file} is not installed in ${root}/${DATADIR}")
    endif()
endforeach()

foreach(size 16 32 48 64 128 256)
    set(icon "${root}/${DATADIR}/icons/hicolor/${size}x${size}/apps/orvane.png")
    if(NOT EXISTS "${icon}")
        message(FATAL_ERROR "the ${size} pixel icon is not installed: ${icon}")
    endif()
    file(SHA256 "${icon}" installed)
    file(SHA256 "${SOURCE_DIR}/resources/icon-${size}.png" expected)
    if(NOT installed STREQUAL expected)
        message(FATAL_ERROR "${icon} is not the ${size} pixel icon")
    endif()
endforeach()

file(REMOVE_RECURSE "${SCRATCH}")
message(STATUS "installed: ${program}, ${entry}, icons in 16 to 256 pixels")
