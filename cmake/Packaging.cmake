# The Debian package that `make package` builds with CPack: both programs, the desktop entry,
# the icons, the MIME package and the AppStream file, as the install rules put them under /usr.
# Its dependencies are the shared libraries' packages as dpkg-shlibdeps finds them, and Qt's
# platform plugins, which the window loads at run time where dpkg-shlibdeps cannot see them.
# Included from the top-level CMakeLists.txt, after the programs, for the top project's Linux
# build.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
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
# Nothing of the build's own paths goes into the package's file names.
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")
include(CPack)
