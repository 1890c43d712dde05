# Builds a MIME database from the package alone and checks that it gives Windows libraries and
# drivers their type, by name and by the "MZ" at their start.
# Run with -DUPDATE_MIME_DATABASE=... -DPACKAGE=... -DSCRATCH=...
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/mime/packages")
file(COPY_FILE "${PACKAGE}" "${SCRATCH}/mime/packages/orvane.xml")
execute_process(COMMAND "${UPDATE_MIME_DATABASE}" "${SCRATCH}/mime"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "update-mime-database refused the package (${result}):\n${output}")
endif()

file(READ "${SCRATCH}/mime/globs2" globs)
foreach(pattern dll ocx cpl sys)
    if(NOT globs MATCHES "application/x-msdownload:\\*\\.${pattern}\n")
        message(FATAL_ERROR "*.${pattern} has no type; globs2 reads:\n${globs}")
    endif()
endforeach()
file(READ "${SCRATCH}/mime/magic" magic HEX)
# The entry for the type, then the two bytes "MZ" to match at offset 0.
if(NOT magic MATCHES "6170706c69636174696f6e2f782d6d73646f776e6c6f6164.*3e303d0002" OR
   NOT magic MATCHES "4d5a")
    message(FATAL_ERROR "the magic of application/x-msdownload is not \"MZ\" at offset 0")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
