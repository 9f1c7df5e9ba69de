# Windows layout: the programs in bin/, the read-only data folder in
# share/tervalo/ (the program finds it from its own location, as on Linux).
# scripts/windows adds the DLLs, Qt's plug-ins, the fonts, translations and
# icons drawn beforehand, then makes the installer and the portable zip.
install(TARGETS ${TERVALO_INSTALLED_EXE} RUNTIME DESTINATION bin)
if(TARGET tervalo_console)
  install(TARGETS tervalo_console RUNTIME DESTINATION bin)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/tervalo/sample_project.json DESTINATION share/tervalo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/tervalo/assets/
        DESTINATION share/tervalo/assets
        FILES_MATCHING PATTERN "*.png" PATTERN "*.ico" PATTERN "*.ttf" PATTERN "*.svg" PATTERN "*.html"
        PATTERN "OFL.txt")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION share/doc/tervalo)
