# tervalo_docx_writer: OMML builders, text functions and the report document
# writer R (pugixml for the XML tree, libzip for the package).
add_library(tervalo_docx_writer STATIC
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xmltext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/omml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/oxml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/package.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png.cpp
  ${CMAKE_CURRENT_LIST_DIR}/r.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paragraphs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/figure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contents.cpp
)
target_include_directories(tervalo_docx_writer PUBLIC ${TERVALO_SRC_DIR})
target_link_libraries(tervalo_docx_writer PUBLIC tervalo_numtext pugixml::pugixml PRIVATE libzip::zip)
set_target_properties(tervalo_docx_writer PROPERTIES AUTOMOC OFF AUTORCC OFF)
