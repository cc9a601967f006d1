# The test folders, walked once for the native tests (tests/CMakeLists.txt) and the browser
# build's (cmake/web_tests.cmake): each folder under tests/ that holds *_test.cpp files is one
# test executable.
#
# skyrig_test_folders(<var> [LEAVING_OUT <test files>...]): <var> is set to those folders as
# paths under tests/ ("platform/core"), in a stable order; a folder whose every test file is
# left out is no test folder.
function(skyrig_test_folders var)
  cmake_parse_arguments(ARG "" "" "LEAVING_OUT" ${ARGN})
  set(tests ${CMAKE_SOURCE_DIR}/tests)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${tests}/*_test.cpp)
  if(ARG_LEAVING_OUT)
    list(REMOVE_ITEM files ${ARG_LEAVING_OUT})
  endif()
  set(folders "")
  foreach(file ${files})
    get_filename_component(folder ${file} DIRECTORY)
    file(RELATIVE_PATH folder ${tests} ${folder})
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${var} ${folders} PARENT_SCOPE)
endfunction()
