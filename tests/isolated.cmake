# Runs one test program with folders of its own in place of the user's:
#   cmake -DPROGRAM=<file> -DFOLDER=<dir> -P isolated.cmake
# FOLDER is emptied first; HOME and the XDG configuration, data, cache and
# runtime folders point into it, so that settings, recent files and caches
# written by the program (in Qt's test mode or not) stay there, apart from
# those of every other test that runs at the same time and from the real ones.
if(NOT PROGRAM OR NOT FOLDER)
  message(FATAL_ERROR "isolated.cmake needs PROGRAM and FOLDER")
endif()
file(REMOVE_RECURSE "${FOLDER}")
foreach(sub home config data cache runtime)
  file(MAKE_DIRECTORY "${FOLDER}/${sub}")
endforeach()
file(CHMOD "${FOLDER}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{HOME} "${FOLDER}/home")
set(ENV{XDG_CONFIG_HOME} "${FOLDER}/config")
set(ENV{XDG_DATA_HOME} "${FOLDER}/data")
set(ENV{XDG_CACHE_HOME} "${FOLDER}/cache")
set(ENV{XDG_RUNTIME_DIR} "${FOLDER}/runtime")
execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM}: ${status}")
endif()
