# Fails unless a Windows program imports only the DLLs named, ones that every Windows from 7 SP1
# on ships in both architectures, so that the one .exe is the whole installation: no C++
# runtime, libgcc, winpthread or toolkit DLL beside it. `objdump -p` reads the import table, and
# the subsystem must be the one named: GUI for a window (no console opens with it), CUI for a
# console program.
# cmake -DOBJDUMP=... -DIMAGE=... -DSUBSYSTEM=GUI|CUI -DSYSTEM_DLLS=kernel32,msvcrt,...
#       -P CheckSystemImports.cmake
# (SYSTEM_DLLS: lower-case names without .dll, separated by commas, as a test's command line
# would split a CMake list.)
cmake_minimum_required(VERSION 3.25)

if(NOT SUBSYSTEM MATCHES "^(GUI|CUI)$")
    message(FATAL_ERROR "SUBSYSTEM must be GUI or CUI, not \"${SUBSYSTEM}\"")
endif()
if(NOT SYSTEM_DLLS)
    message(FATAL_ERROR "SYSTEM_DLLS names the DLLs the program may import")
endif()
string(REPLACE "," ";" system_dlls "${SYSTEM_DLLS}")

if(NOT EXISTS "${IMAGE}")
    message(FATAL_ERROR "${IMAGE} does not exist")
endif()
execute_process(COMMAND "${OBJDUMP}" -p "${IMAGE}" OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "objdump -p ${IMAGE} failed: ${result}")
endif()

string(REGEX MATCHALL "\tDLL Name: [^\n]+" lines "${dump}")
set(imported "")
set(names "")
set(foreign "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\tDLL Name: (.+)$" "\\1" dll "${line}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" name)
    string(REGEX REPLACE "\\.dll$" "" name "${name}")
    list(APPEND imported "${dll}")
    list(APPEND names "${name}")
    if(NOT name IN_LIST system_dlls)
        list(APPEND foreign "${dll}")
    endif()
endforeach()
message(STATUS "${IMAGE} imports: ${imported}")

# Guards the reading itself: every Windows program imports kernel32.
if(NOT "kernel32" IN_LIST names)
    message(FATAL_ERROR "no kernel32.dll among the imports read from ${IMAGE}: "
                        "objdump's import table was not understood")
endif()
if(foreign)
    message(FATAL_ERROR "${IMAGE} imports DLLs that Windows does not ship: ${foreign}")
endif()

if(NOT dump MATCHES "\nSubsystem[ \t]+[0-9a-fA-F]+[ \t]+\\(Windows ${SUBSYSTEM}\\)")
    string(REGEX MATCH "\nSubsystem[^\n]*" subsystem "${dump}")
    message(FATAL_ERROR "${IMAGE} is not a Windows ${SUBSYSTEM} subsystem program:${subsystem}")
endif()
