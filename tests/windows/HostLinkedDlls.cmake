# DLLs for the Windows tests. Nothing can link inside Wine, so clang and lld-link make them on
# the host while the tests build, and objdump lists each one's names beside it.
set(ORVANE_WINDOWS_DLL_DIR "${CMAKE_CURRENT_BINARY_DIR}/dlls")

# 3,000 names for one function: enough to cross any small buffer or page of the reader.
set(many_def "LIBRARY many\nEXPORTS\n")
foreach(i RANGE 2999)
    string(APPEND many_def "  Alias_${i}_of_one_function=Target\n")
endforeach()
file(CONFIGURE OUTPUT "${ORVANE_WINDOWS_DLL_DIR}/many.def" CONTENT "${many_def}")

set(dll_outputs "")
foreach(recipe several none many)
    set(source "${CMAKE_CURRENT_SOURCE_DIR}/dlls/${recipe}.c")
    if(recipe STREQUAL "many")
        set(definition "${ORVANE_WINDOWS_DLL_DIR}/many.def")
    else()
        set(definition "${CMAKE_CURRENT_SOURCE_DIR}/dlls/${recipe}.def")
    endif()
    foreach(machine x64 x86)
        if(machine STREQUAL "x64")
            set(target x86_64-pc-windows-msvc)
        else()
            set(target i686-pc-windows-msvc)
        endif()
        set(stem "${ORVANE_WINDOWS_DLL_DIR}/${recipe}-${machine}")
        add_custom_command(
            OUTPUT "${stem}.dll" "${stem}.names"
            COMMAND "${ORVANE_CLANG_EXECUTABLE}" --target=${target} -c -O1 -Wno-unused-function
                    "${source}" -o "${stem}.obj"
            COMMAND "${ORVANE_LLD_LINK_EXECUTABLE}" /nologo /dll /noentry /nodefaultlib
                    /machine:${machine} "/def:${definition}" "${stem}.obj" "/out:${stem}.dll"
            COMMAND "${CMAKE_COMMAND}" "-DOBJDUMP=${ORVANE_OBJDUMP_EXECUTABLE}"
                    "-DIMAGE=${stem}.dll" "-DOUTPUT=${stem}.names"
                    -P "${CMAKE_CURRENT_SOURCE_DIR}/ObjdumpExportNames.cmake"
            DEPENDS "${source}" "${definition}" "${CMAKE_CURRENT_SOURCE_DIR}/ObjdumpExportNames.cmake"
            COMMENT "Linking ${recipe}-${machine}.dll on the host"
            VERBATIM)
        list(APPEND dll_outputs "${stem}.dll" "${stem}.names")
    endforeach()
endforeach()
add_custom_target(orvane_windows_test_dlls DEPENDS ${dll_outputs})
