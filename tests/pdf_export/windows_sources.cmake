# Compiles the Windows-only sources of pdf_export with the mingw-w64 cross
# compiler and links them with a small driver, warnings as errors.
# Arguments: CXX, SRC_DIR, SOURCES ("|"-separated), MAIN, OUT.
string(REPLACE "|" ";" SOURCES "${SOURCES}")
file(MAKE_DIRECTORY "${OUT}")
set(objects)
foreach(src IN LISTS SOURCES MAIN)
  get_filename_component(name "${src}" NAME_WE)
  execute_process(
    COMMAND "${CXX}" -std=c++20 -Wall -Wextra -Werror "-I${SRC_DIR}" -c "${src}" -o "${OUT}/${name}.o"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cross compilation failed: ${src}")
  endif()
  list(APPEND objects "${OUT}/${name}.o")
endforeach()
execute_process(
  COMMAND "${CXX}" -static ${objects} -o "${OUT}/win_link.exe" -lole32 -loleaut32 -luuid
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cross link failed")
endif()
message(STATUS "Windows routes compiled and linked: ${OUT}/win_link.exe")
