# The Debian package that `make package` builds with CPack: both programs, the desktop entry,
# the icons, the MIME package and the AppStream file, as the install rules put them under /usr.
# Its dependencies are the shared libraries' packages as dpkg-shlibdeps finds them, and Qt's
# platform plugins, which the window loads at run time where dpkg-shlibdeps cannot see them.
# Included from the top-level CMakeLists.txt, after the programs, for the top project's Linux
# build.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# The package's own revision: the Debian version is 0.1.0-1, and its changes are those of
# resources/debian-changelog, whose latest entry must name this version.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_VENDOR "Orvane")
set(CPACK_PACKAGE_CONTACT "Orvane developers <orvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lists the functions that Windows DLLs export")
# The long description, after the summary line; CPack indents it and marks its empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Orvane shows the names that a Windows DLL, or any other PE image, exports,
in a small window: each export's ordinal, hint, address or forwarder and
demangled name on request, and the whole table to copy.

orvane-exports prints the same from the command line, as names, a
tab-separated table or JSON, and finds which DLLs in a folder export a name.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # orvane_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET orvane)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
endif()
set(CPACK_STRIP_FILES ON)

# What Debian's policy asks of every package in /usr/share/doc/orvane: the copyright file in
# Debian's machine-readable format and the package's changelog, compressed with gzip -9n (no
# name or time in the header, so the same sources give the same file).
set(debian_changelog "${PROJECT_SOURCE_DIR}/resources/debian-changelog")
file(STRINGS "${debian_changelog}" changelog_head LIMIT_COUNT 1)
set(debian_version "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
if(NOT changelog_head MATCHES "^orvane \\(${debian_version}\\) ")
    message(FATAL_ERROR "resources/debian-changelog starts with \"${changelog_head}\"; its latest "
                        "entry must be that of version ${debian_version}")
endif()
find_program(ORVANE_GZIP_EXECUTABLE gzip REQUIRED)
set(changelog_gz "${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz")
add_custom_command(
    OUTPUT "${changelog_gz}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/debian"
    COMMAND "${CMAKE_COMMAND}" -E copy "${debian_changelog}" "${PROJECT_BINARY_DIR}/debian/changelog.Debian"
    COMMAND "${ORVANE_GZIP_EXECUTABLE}" -9 -n -f "${PROJECT_BINARY_DIR}/debian/changelog.Debian"
    DEPENDS "${debian_changelog}"
    VERBATIM)
add_custom_target(orvane_debian_changelog ALL DEPENDS "${changelog_gz}")
include(GNUInstallDirs)
install(FILES "${changelog_gz}" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/orvane")
# lintian's judgement where it does not apply to a package outside Debian's archive.
install(FILES "${PROJECT_SOURCE_DIR}/resources/lintian-overrides"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME orvane)
install(FILES "${PROJECT_SOURCE_DIR}/resources/debian-copyright" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/orvane"
        RENAME copyright)
# Nothing of the build's own paths goes into the package's file names.
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")
include(CPack)
