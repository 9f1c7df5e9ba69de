# The desktop window: MainWindow, its pages and widgets, and start-up.
# Included from app/CMakeLists.txt.
add_library(tervalo_gui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/diagnostic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editstack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gui_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helpwindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainwindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recentfiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recovery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reportworker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/selftest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/style.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windowmemory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pages/importdialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pages/infopage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pages/page_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pages/pagekit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pages/reportpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pages/resultspage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pages/siteresultspage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pages/sitepage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pages/tablepage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tableexport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/boreholebar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/chartview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/consequencestable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/datatable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/numedit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgets/sptdetails.cpp
)
target_include_directories(tervalo_gui PUBLIC ${TERVALO_SRC_DIR})
target_link_libraries(tervalo_gui PUBLIC Qt6::Widgets tervalo_import tervalo_project tervalo_engine
  tervalo_charts tervalo_reportjob)
target_precompile_headers(tervalo_gui PRIVATE <QtWidgets> <nlohmann/json.hpp>)
if(TARGET Qt6::Svg)
  target_link_libraries(tervalo_gui PUBLIC Qt6::Svg)
  target_compile_definitions(tervalo_gui PRIVATE TERVALO_HAVE_SVG)
endif()
if(WIN32)
  target_link_libraries(tervalo_gui PRIVATE shell32)
endif()
