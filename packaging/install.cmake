# Install layout (FHS): the program in bin/, its read-only data folder in
# share/tervalo/, the desktop entry and icons where desktops look for them.
# The program finds share/tervalo from its own location (bin/../share/tervalo).
include(GNUInstallDirs)

# Users get the release edition, whichever edition this build is for.
install(PROGRAMS $<TARGET_FILE:${TERVALO_INSTALLED_EXE}> DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/tervalo/sample_project.json
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tervalo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/tervalo/assets/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tervalo/assets
        FILES_MATCHING PATTERN "*.png" PATTERN "*.ico" PATTERN "*.ttf" PATTERN "*.svg" PATTERN "*.html"
        PATTERN "OFL.txt")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tervalo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The project file type; Debian's shared-mime-info trigger updates the database.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tervalo-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME tervalo.xml)
foreach(size 128 512)
  install(FILES ${PROJECT_SOURCE_DIR}/tervalo/assets/logo_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tervalo.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tervalo)

# Debian package: cpack -G DEB in the build folder (scripts/package).
set(CPACK_PACKAGE_NAME tervalo)
set(CPACK_PACKAGE_VENDOR "Tervalo")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tervalo developers <tervalo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Soil liquefaction assessment with a Persian Word/PDF report")
set(CPACK_PACKAGE_DESCRIPTION
    "Checks a building site for soil liquefaction (Iranian Standard 2800 and Part 7 of the National Building Regulations; NCEER 2001 and Idriss-Boulanger 2014 triggering) and writes the complete Persian engineering report.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Qt platform plugins, Qt's Persian translations (qtbase_fa.qm) and the
# SVG image plug-in that draws the icons are loaded at run time, so shlibdeps
# cannot see them; libspng0 (the figures' PNG encoder) is named as well, as
# shlibdeps would.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, libqt6svg6, libspng0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-writer-nogui | libreoffice-writer, libreoffice-math-nogui | libreoffice-math")
set(CPACK_GENERATOR DEB)
include(CPack)
