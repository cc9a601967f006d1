# The engine core's tests in the browser build, run under node (ctest --preset web): the wasm
# forms of what differs there (routines without tail calls, background work done in place)
# pass the same tests as natively. GoogleTest is built from Debian's own source of it.
# number_text_test compares with the floating-point std::from_chars, which this libc++ lacks.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
file(GLOB _core_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/platform/core/*_test.cpp)
list(REMOVE_ITEM _core_tests ${CMAKE_SOURCE_DIR}/tests/platform/core/number_text_test.cpp)
add_executable(test_web_platform_core ${_core_tests} ${CMAKE_SOURCE_DIR}/tests/support/test_world.cpp
  ${CMAKE_SOURCE_DIR}/tests/support_main.cpp)
target_include_directories(test_web_platform_core PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(test_web_platform_core PRIVATE skyrig_game ${SKYRIG_PLATFORM_TARGETS} gtest skyrig_warnings)
# The host's files as they are (a scratch folder in /tmp, the source tree's assets).
target_link_options(test_web_platform_core PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  "SHELL:--extern-pre-js ${CMAKE_SOURCE_DIR}/cmake/web_node_pre.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/cmake/web_test_env.js")
# Left out: the post from a second thread (none here) and the log tests, which read stderr
# through a file descriptor swap that the file system under node does not make.
add_test(NAME WebPlatformCore COMMAND test_web_platform_core
  --gtest_filter=-FrameLoopExecutorTest.APostFromAnotherThread*:LogTest.*)
set_tests_properties(WebPlatformCore PROPERTIES
  ENVIRONMENT "SKYRIG_ASSETS=${CMAKE_SOURCE_DIR}/assets:${SKYRIG_HOST_ASSETS}")
