# What an install puts in place: the program, its desktop entry, its icon, its manual page, its
# AppStream metadata for software centres, and the copyright and changelog that a Debian package
# carries.
include(GNUInstallDirs)
install(FILES ${PROJECT_SOURCE_DIR}/app/org.example.braess.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/app/icons/braess-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME braess.png)
endforeach()

# The changelog's latest entry names the release: its version must be project()'s, and its date
# is the manual page's.
file(STRINGS ${PROJECT_SOURCE_DIR}/package/changelog changelog_lines)
list(GET changelog_lines 0 changelog_top)
if(NOT changelog_top MATCHES "^braess \\(([^)]+)\\)")
    message(FATAL_ERROR "package/changelog does not start with an entry of braess")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "package/changelog's latest entry is ${CMAKE_MATCH_1}, "
                        "but the project's version is ${PROJECT_VERSION}")
endif()
# The date of a changelog trailer line as YYYY-MM-DD, or "" when the line is none:
# " -- Name <address>  Tue, 15 Dec 2026 10:00:00 +0000" -> 2026-12-15.
function(braess_changelog_date line result)
    set(date "")
    if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
        set(day ${CMAKE_MATCH_1})
        set(year ${CMAKE_MATCH_3})
        set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
        list(FIND months ${CMAKE_MATCH_2} month)
        math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
        string(LENGTH ${day} day_digits)
        if(day_digits EQUAL 1)
            set(day 0${day})
        endif()
        if(month LESS 10)
            set(month 0${month})
        endif()
        set(date ${year}-${month}-${day})
        if(date MATCHES "-00-")
            message(FATAL_ERROR "package/changelog has an unreadable date: ${line}")
        endif()
    endif()
    set(${result} "${date}" PARENT_SCOPE)
endfunction()

# Every entry of the changelog, newest first, as an AppStream release; the latest entry's date is
# the manual page's.
set(BRAESS_RELEASE_DATE "")
set(BRAESS_RELEASES "")
set(entry_version "")
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "^braess \\(([^)]+)\\)")
        set(entry_version ${CMAKE_MATCH_1})
        continue()
    endif()
    braess_changelog_date("${line}" date)
    if(date STREQUAL "")
        continue()
    endif()
    if(entry_version STREQUAL "")
        message(FATAL_ERROR "package/changelog has a trailer line without its entry: ${line}")
    endif()
    if(BRAESS_RELEASE_DATE STREQUAL "")
        set(BRAESS_RELEASE_DATE ${date})
    endif()
    string(APPEND BRAESS_RELEASES "    <release version=\"${entry_version}\" date=\"${date}\"/>\n")
    set(entry_version "")
endforeach()
if(BRAESS_RELEASE_DATE STREQUAL "")
    message(FATAL_ERROR "package/changelog's latest entry has no readable date")
endif()

# The manual page with the version and date filled in, and both documents gzipped as Debian wants
# them: at the highest compression and without a time stamp.
set(package_files ${PROJECT_BINARY_DIR}/package)
configure_file(${PROJECT_SOURCE_DIR}/app/braess.1.in ${package_files}/braess.1 @ONLY)
add_custom_command(OUTPUT ${package_files}/braess.1.gz
    COMMAND sh -c "gzip -9n <\"$1\" >\"$2\"" gzip ${package_files}/braess.1
            ${package_files}/braess.1.gz
    DEPENDS ${package_files}/braess.1
    VERBATIM)
add_custom_command(OUTPUT ${package_files}/changelog.gz
    COMMAND sh -c "gzip -9n <\"$1\" >\"$2\"" gzip ${PROJECT_SOURCE_DIR}/package/changelog
            ${package_files}/changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/package/changelog
    VERBATIM)
add_custom_target(braess_package_files ALL
    DEPENDS ${package_files}/braess.1.gz ${package_files}/changelog.gz)
install(FILES ${package_files}/braess.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The AppStream metadata, its id that of the desktop entry.
configure_file(${PROJECT_SOURCE_DIR}/app/org.example.braess.metainfo.xml.in
               ${package_files}/org.example.braess.metainfo.xml @ONLY)
install(FILES ${package_files}/org.example.braess.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/package/copyright ${package_files}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A Debian package of the same: `cpack` in the build folder. The address is a placeholder in the
# documentation domain example.org (see the README).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME braess)
set(CPACK_PACKAGE_VENDOR "Braess-Paradoxon")
set(CPACK_PACKAGE_CONTACT "Braess-Paradoxon <braess@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive demonstration of the Braess paradox")
set(CPACK_PACKAGE_DESCRIPTION
    "Four towns A, B, C and D are joined by two country roads, two motorways and
an optional road BC; every driver travels from A to D on the quickest route.
Type each road's linear travel-time function, the number of drivers and
whether the road BC is open, and the program computes how the drivers spread
over the routes with and without BC, draws the network with every road as
wide as its traffic, and lists the cars and minutes of every route. With the
default values, opening BC makes every trip longer.

The program's window is in German.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries come from dpkg-shlibdeps (Qt's X11 platform plugin comes with libqt6gui6); the
# font that stands in for the picture's Verdana is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-translations-l10n")
# Qt's Wayland platform is only suggested: without it the program runs through XWayland on a
# Wayland desktop (the README says why).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
# The package's architecture is the program's, not the build machine's: the Debian name of the
# compiler's target (aarch64-linux-gnu -> arm64, i686-linux-gnu -> i386), so that a cross build
# makes a package of its target. -DCPACK_DEBIAN_PACKAGE_ARCHITECTURE=... overrides it.
if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    find_program(BRAESS_DPKG_ARCHITECTURE dpkg-architecture)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
                    OUTPUT_VARIABLE compiler_target OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE compiler_result ERROR_QUIET)
    if(BRAESS_DPKG_ARCHITECTURE AND compiler_result EQUAL 0)
        execute_process(COMMAND ${BRAESS_DPKG_ARCHITECTURE} -t ${compiler_target} -qDEB_HOST_ARCH
                        OUTPUT_VARIABLE debian_architecture OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE architecture_result ERROR_QUIET)
        if(architecture_result EQUAL 0 AND debian_architecture)
            set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${debian_architecture})
        endif()
    endif()
    if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE AND CMAKE_CROSSCOMPILING)
        message(WARNING "The Debian architecture of ${compiler_target} is unknown: set "
                        "CPACK_DEBIAN_PACKAGE_ARCHITECTURE, or the package is labelled with "
                        "the build machine's")
    endif()
endif()
include(CPack)
