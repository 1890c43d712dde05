# orvane_add_manual_page(PROGRAM INCLUDE_FILE): section 1 of the manual for a program of this
# build, made by help2man from the program's own --help and --version, with the sections that
# the help leaves out (the output, the exit status, examples) from INCLUDE_FILE. So the page
# follows the program: change the help and the page changes with it. Builds PROGRAM.1 and the
# PROGRAM.1.gz that is installed in share/man/man1. The program is run under a time limit, so
# that a program that started its work (a window) instead of answering --help fails the build
# rather than holding it.
function(orvane_add_manual_page program include_file)
    find_program(ORVANE_HELP2MAN_EXECUTABLE help2man)
    find_program(ORVANE_GZIP_EXECUTABLE gzip)
    find_program(ORVANE_TIMEOUT_EXECUTABLE timeout)
    if(NOT ORVANE_HELP2MAN_EXECUTABLE OR NOT ORVANE_GZIP_EXECUTABLE OR NOT ORVANE_TIMEOUT_EXECUTABLE)
        message(FATAL_ERROR "The manual pages need help2man, gzip and timeout: install help2man "
                            "(tools/install-deps)")
    endif()
    set(page "${CMAKE_CURRENT_BINARY_DIR}/${program}.1")
    # help2man writes the date of SOURCE_DATE_EPOCH when it is set, so the page is the same for
    # the same sources; gzip -n leaves out the file's name and time.
    add_custom_command(
        OUTPUT "${page}" "${page}.gz"
        COMMAND "${ORVANE_TIMEOUT_EXECUTABLE}" 30
                "${ORVANE_HELP2MAN_EXECUTABLE}" --no-info
                "--include=${include_file}" "--output=${page}" "$<TARGET_FILE:${program}>"
        COMMAND "${ORVANE_GZIP_EXECUTABLE}" -9 -n -f -k "${page}"
        DEPENDS "${program}" "${include_file}"
        COMMENT "Manual page ${program}(1) from ${program} --help"
        VERBATIM)
    add_custom_target(${program}_manual_page ALL DEPENDS "${page}" "${page}.gz")
    if(ORVANE_INSTALL)
        include(GNUInstallDirs)
        install(FILES "${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
    endif()
endfunction()
