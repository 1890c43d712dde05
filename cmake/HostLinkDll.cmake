# Links a Windows DLL on the host while the build runs, for the tests and benchmarks that list
# one: nothing can link inside Wine, and a POSIX build links none of its own. clang compiles the
# C source for the machine, lld-link links it with the definition file's exports and no entry
# point or runtime, and NAMES adds STEM.names beside it: the export names as objdump lists them.
#
# orvane_host_link_dll(STEM <path without .dll> SOURCE <file.c> DEF <file.def>
#                      MACHINE <x64|x86> [NAMES] [FORWARDERS <name=module.target>...]
#                      [DEPENDS <more>...] OUTPUTS <list>)
# Makes STEM.dll (and STEM.obj, STEM.lib), and appends the files that a target should depend on
# (STEM.dll, STEM.names) to the caller's list variable named by OUTPUTS. FORWARDERS go to lld-link
# as /export: options: for x86, lld-link 14 decorates a definition file's forwarder text with
# "_", but keeps these as written.
include_guard(GLOBAL)

find_program(ORVANE_CLANG_EXECUTABLE NAMES clang clang-14 REQUIRED)
find_program(ORVANE_LLD_LINK_EXECUTABLE NAMES lld-link lld-link-14 REQUIRED)

function(orvane_host_link_dll)
    cmake_parse_arguments(PARSE_ARGV 0 arg "NAMES" "STEM;SOURCE;DEF;MACHINE;OUTPUTS"
                          "DEPENDS;FORWARDERS")
    foreach(required STEM SOURCE DEF MACHINE OUTPUTS)
        if(NOT arg_${required})
            message(FATAL_ERROR "orvane_host_link_dll needs ${required}")
        endif()
    endforeach()
    if(arg_MACHINE STREQUAL "x64")
        set(target x86_64-pc-windows-msvc)
    elseif(arg_MACHINE STREQUAL "x86")
        set(target i686-pc-windows-msvc)
    else()
        message(FATAL_ERROR "orvane_host_link_dll: MACHINE is x64 or x86, not ${arg_MACHINE}")
    endif()

    set(stem "${arg_STEM}")
    get_filename_component(name "${stem}.dll" NAME)
    get_filename_component(folder "${stem}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    set(outputs "${stem}.dll")
    set(forwarders "")
    foreach(forwarder IN LISTS arg_FORWARDERS)
        list(APPEND forwarders "/export:${forwarder}")
    endforeach()
    set(list_names "")
    set(depends "${arg_SOURCE}" "${arg_DEF}" ${arg_DEPENDS})
    if(arg_NAMES)
        find_program(ORVANE_OBJDUMP_EXECUTABLE NAMES objdump REQUIRED)
        set(lister "${PROJECT_SOURCE_DIR}/tests/windows/ObjdumpExportNames.cmake")
        list(APPEND outputs "${stem}.names")
        list(APPEND depends "${lister}")
        set(list_names COMMAND "${CMAKE_COMMAND}" "-DOBJDUMP=${ORVANE_OBJDUMP_EXECUTABLE}"
                               "-DIMAGE=${stem}.dll" "-DOUTPUT=${stem}.names" -P "${lister}")
    endif()
    # A DLL that exports nothing still needs a function to be valid C: a static one, unused.
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND "${ORVANE_CLANG_EXECUTABLE}" --target=${target} -c -O1 -Wno-unused-function
                "${arg_SOURCE}" -o "${stem}.obj"
        COMMAND "${ORVANE_LLD_LINK_EXECUTABLE}" /nologo /dll /noentry /nodefaultlib
                /machine:${arg_MACHINE} "/def:${arg_DEF}" ${forwarders} "${stem}.obj"
                "/out:${stem}.dll"
        ${list_names}
        DEPENDS ${depends}
        COMMENT "Linking ${name} (${arg_MACHINE}) on the host"
        VERBATIM)
    set(${arg_OUTPUTS} ${${arg_OUTPUTS}} ${outputs} PARENT_SCOPE)
endfunction()
