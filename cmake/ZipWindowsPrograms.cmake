# Zips the Windows programs of both architectures, stripped of their debug information, for
# `make package`:
#
#   orvane-<version>-windows.zip
#     orvane-<version>-windows/x86_64/orvane.exe, orvane-exports.exe   (64-bit Windows)
#     orvane-<version>-windows/i686/orvane.exe, orvane-exports.exe     (32-bit and 64-bit)
#
# cmake -DX86_64=build/windows -DI686=build/windows-x86 -DOUTPUT=build/packages
#       -P cmake/ZipWindowsPrograms.cmake
cmake_minimum_required(VERSION 3.25)

foreach(variable X86_64 I686 OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "ZipWindowsPrograms.cmake needs -D${variable}=...")
    endif()
    get_filename_component(${variable} "${${variable}}" ABSOLUTE)
endforeach()

file(STRINGS "${X86_64}/CMakeCache.txt" version REGEX "^CMAKE_PROJECT_VERSION:[A-Z]+=")
string(REGEX REPLACE "^[^=]*=" "" version "${version}")
if(version STREQUAL "")
    message(FATAL_ERROR "no project version in ${X86_64}/CMakeCache.txt")
endif()

set(name "orvane-${version}-windows")
set(stage "${OUTPUT}/${name}-stage")
file(REMOVE_RECURSE "${stage}")
foreach(architecture x86_64 i686)
    if(architecture STREQUAL "x86_64")
        set(build "${X86_64}")
    else()
        set(build "${I686}")
    endif()
    find_program(strip_${architecture} NAMES ${architecture}-w64-mingw32-strip REQUIRED)
    file(MAKE_DIRECTORY "${stage}/${name}/${architecture}")
    foreach(program app/orvane.exe cli/orvane-exports.exe)
        if(NOT EXISTS "${build}/${program}")
            message(FATAL_ERROR "${build}/${program} has not been built")
        endif()
        get_filename_component(file "${program}" NAME)
        execute_process(COMMAND "${strip_${architecture}}" --strip-all
                                -o "${stage}/${name}/${architecture}/${file}" "${build}/${program}"
                        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endforeach()

file(MAKE_DIRECTORY "${OUTPUT}")
file(REMOVE "${OUTPUT}/${name}.zip")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${OUTPUT}/${name}.zip" --format=zip
                        "${name}"
                WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${stage}")
message(STATUS "Windows programs: ${OUTPUT}/${name}.zip")
