# The window: widgets, main window and start-up (tests/app/gui/).
set(gui_tests ${CMAKE_CURRENT_LIST_DIR}/gui)
tervalo_add_test(tst_gui_widgets SOURCES ${gui_tests}/tst_widgets.cpp LIBS tervalo_gui tervalo_fake_dialogs LABELS gui)
tervalo_add_test(tst_gui_mainwindow SOURCES ${gui_tests}/tst_mainwindow.cpp ${gui_tests}/savedwindow.h
                 LIBS tervalo_gui tervalo_fake_dialogs LABELS gui)
tervalo_add_test(tst_gui_editing SOURCES ${gui_tests}/tst_editing.cpp ${gui_tests}/savedwindow.h
                 LIBS tervalo_gui tervalo_fake_dialogs LABELS gui)
tervalo_add_test(tst_gui_undo SOURCES ${gui_tests}/tst_undo.cpp ${gui_tests}/savedwindow.h
                 LIBS tervalo_gui tervalo_fake_dialogs LABELS gui)
tervalo_add_test(tst_gui_boreholes SOURCES ${gui_tests}/tst_boreholes.cpp ${gui_tests}/savedwindow.h
                 LIBS tervalo_gui tervalo_fake_dialogs LABELS gui)
tervalo_add_test(tst_gui_recovery SOURCES ${gui_tests}/tst_recovery.cpp ${gui_tests}/savedwindow.h
                 LIBS tervalo_gui tervalo_fake_dialogs LABELS gui)
tervalo_add_test(tst_gui_tablekeys SOURCES ${gui_tests}/tst_tablekeys.cpp ${gui_tests}/savedwindow.h
                 LIBS tervalo_gui tervalo_fake_dialogs LABELS gui)
tervalo_add_test(tst_gui_startup SOURCES ${gui_tests}/tst_startup.cpp LIBS tervalo_gui LABELS gui)
# Pictures of every page for looking at the layout; run by hand.
add_executable(gui_screenshots EXCLUDE_FROM_ALL ${gui_tests}/screenshots.cpp)
target_link_libraries(gui_screenshots PRIVATE tervalo_gui)
# The window as a desktop program: arguments, translations, icons, import,
# export, recent files and the title bar.
tervalo_add_test(tst_gui_desktop SOURCES ${gui_tests}/tst_desktop.cpp ${gui_tests}/savedwindow.h
                 ${CMAKE_CURRENT_LIST_DIR}/import/xlsx_fixture.h
                 LIBS tervalo_gui tervalo_fake_dialogs libzip::zip LABELS gui)
# The icons drawn to PNG as the Windows edition gets them, for the check
# that the PNG route draws what the SVG route draws.
if(TARGET tervalo_render_icons)
  set(icon_pngs ${CMAKE_CURRENT_BINARY_DIR}/icon_pngs)
  file(GLOB icon_svgs ${PROJECT_SOURCE_DIR}/tervalo/assets/icons/*.svg)
  add_custom_command(OUTPUT ${icon_pngs}/stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_pngs}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:tervalo_render_icons> ${icon_pngs} ${icon_svgs}
    COMMAND ${CMAKE_COMMAND} -E touch ${icon_pngs}/stamp
    DEPENDS tervalo_render_icons ${icon_svgs})
  add_custom_target(tst_gui_desktop_icon_pngs DEPENDS ${icon_pngs}/stamp)
  add_dependencies(tst_gui_desktop tst_gui_desktop_icon_pngs)
  target_compile_definitions(tst_gui_desktop PRIVATE TERVALO_ICON_PNGS="${icon_pngs}")
endif()
