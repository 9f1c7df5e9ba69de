# Tests of the document writer (tervalo_docx_writer).
set(_docx_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(tervalo_docx_testkit STATIC ${_docx_dir}/docx_testkit.cpp)
target_link_libraries(tervalo_docx_testkit PUBLIC tervalo_docx_writer tervalo_testkit Qt6::Core Qt6::Test pugixml::pugixml libzip::zip)
target_include_directories(tervalo_docx_testkit PUBLIC ${_docx_dir})

tervalo_add_test(tst_docx_text SOURCES ${_docx_dir}/tst_text.cpp LIBS tervalo_docx_writer LABELS report_docx)
tervalo_add_test(tst_docx_omml SOURCES ${_docx_dir}/tst_omml.cpp LIBS tervalo_docx_writer LABELS report_docx)
tervalo_add_test(tst_docx_oxml SOURCES ${_docx_dir}/tst_oxml.cpp LIBS tervalo_docx_testkit LABELS report_docx)
tervalo_add_test(tst_docx_writer SOURCES ${_docx_dir}/tst_writer.cpp
  LIBS tervalo_docx_testkit Qt6::Gui LABELS report_docx)
tervalo_add_test(tst_docx_tables SOURCES ${_docx_dir}/tst_tables.cpp
  LIBS tervalo_docx_testkit LABELS report_docx)
tervalo_add_test(tst_docx_save SOURCES ${_docx_dir}/tst_save.cpp
  LIBS tervalo_docx_testkit Qt6::Gui LABELS report_docx)
