# Runs orvane_list_exports on a DLL whose names are not all ASCII and compares its output byte
# for byte: the driver narrows ASCII names 16 units at a step, and any other name, wherever its
# first non-ASCII unit lies, must reach the UTF-8 encoder whole.
# Needs CLANG, LLD_LINK, DRIVER and SCRATCH.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

# In the order of the name table, which lld-link sorts by the names' bytes.
set(names
    "abcdefghijklmnopqrstuvwxyzé"
    "café"
    "plain_name_longer_than_sixteen"
    "éabcdefghijklmnopqrstuvwxyz0123")
set(def "LIBRARY names\nEXPORTS\n")
set(expected "")
foreach(name IN LISTS names)
    string(APPEND def "  ${name}=f\n")
    string(APPEND expected "${name}\n")
endforeach()
file(WRITE "${SCRATCH}/names.def" "${def}")
file(WRITE "${SCRATCH}/names.c" "int f(void) { return 1; }\n")

execute_process(
    COMMAND "${CLANG}" --target=x86_64-pc-windows-msvc -c names.c -o names.obj
    COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY "${SCRATCH}")
execute_process(
    COMMAND "${LLD_LINK}" /nologo /dll /noentry /nodefaultlib /machine:x64 /def:names.def
            names.obj /out:names.dll
    COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY "${SCRATCH}")
execute_process(
    COMMAND "${DRIVER}" names.dll
    OUTPUT_FILE listed.txt RESULT_VARIABLE result WORKING_DIRECTORY "${SCRATCH}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "orvane_list_exports failed: ${result}")
endif()
file(WRITE "${SCRATCH}/expected.txt" "${expected}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E compare_files listed.txt expected.txt
    RESULT_VARIABLE differ WORKING_DIRECTORY "${SCRATCH}")
if(NOT differ EQUAL 0)
    file(READ "${SCRATCH}/listed.txt" listed HEX)
    message(FATAL_ERROR "orvane_list_exports printed other bytes (hex): ${listed}")
endif()
