# DLLs for the Windows tests. Nothing can link inside Wine, so clang and lld-link make them on
# the host while the tests build, and objdump lists each one's names beside it.
set(ORVANE_WINDOWS_DLL_DIR "${CMAKE_CURRENT_BINARY_DIR}/dlls")

# 3,000 names for one function: enough to cross any small buffer or page of the reader.
set(many_def "LIBRARY many\nEXPORTS\n")
foreach(i RANGE 2999)
    string(APPEND many_def "  Alias_${i}_of_one_function=Target\n")
endforeach()
file(CONFIGURE OUTPUT "${ORVANE_WINDOWS_DLL_DIR}/many.def" CONTENT "${many_def}")

include("${PROJECT_SOURCE_DIR}/cmake/HostLinkDll.cmake")
set(dll_outputs "")
foreach(recipe several none many)
    if(recipe STREQUAL "many")
        set(definition "${ORVANE_WINDOWS_DLL_DIR}/many.def")
    else()
        set(definition "${CMAKE_CURRENT_SOURCE_DIR}/dlls/${recipe}.def")
    endif()
    foreach(machine x64 x86)
        orvane_host_link_dll(STEM "${ORVANE_WINDOWS_DLL_DIR}/${recipe}-${machine}"
                             SOURCE "${CMAKE_CURRENT_SOURCE_DIR}/dlls/${recipe}.c"
                             DEF "${definition}" MACHINE ${machine} NAMES
                             OUTPUTS dll_outputs)
    endforeach()
endforeach()
add_custom_target(orvane_windows_test_dlls DEPENDS ${dll_outputs})
