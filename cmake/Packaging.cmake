# What an install puts in place: the program, its desktop entry and its icon, nothing else.
include(GNUInstallDirs)
install(FILES ${PROJECT_SOURCE_DIR}/app/braess.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/app/icons/braess-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME braess.png)
endforeach()

# A Debian package of the same: `cpack` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME braess)
set(CPACK_PACKAGE_VENDOR "Braess-Paradoxon")
set(CPACK_PACKAGE_CONTACT "Braess-Paradoxon <braess@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Braess-Paradoxon: wie eine neue Straße alle Fahrten verlängert")
set(CPACK_PACKAGE_DESCRIPTION
    "Shows the Braess paradox on a four-town road network: type the travel-time functions\n and the number of drivers, open or close the road BC, and watch the equilibrium.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
