# The unit tests in the browser build, run under node (ctest --preset web): the wasm forms of
# what differs there (routines without tail calls, background work done in place, the fetch
# client, the one-threaded stores on the host's files) pass the same tests as natively. As in
# the native build there is one executable per test folder (tests/game -> test_web_game), one
# ctest test each. GoogleTest is built from Debian's own source of it.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# What cannot run under node, by name, each with its reason. Whole files first (paths under
# tests/), then single cases (GoogleTest patterns, left out of every folder's run). A new test
# that needs one of these (or fails to build for the browser for such a reason) joins its list.
set(SKYRIG_WEB_TESTS_LEFT_OUT
  # a window, a GL context or a virtual display
  game/game_screens_window_test.cpp game/main_scene_window_test.cpp menus/menu_screens_window_test.cpp
  menus/menu_window_test.cpp menus/tutorial_window_test.cpp promo/promo_window_test.cpp
  services/ad_window_test.cpp util/tween_fx_window_test.cpp platform/render/window_render_test.cpp
  platform/app/replay_window_test.cpp
  # the game's own executable started as a child process
  platform/app/road_run_test.cpp platform/app/run_folder_test.cpp promo/menu_feed_test.cpp platform/app/replay_test.cpp
  runs/ghost_game_test.cpp platform/app/game_recorder_test.cpp
  # a forked child: a writer killed with SIGKILL, a death test, a child giving up root's
  # capabilities (linux/capability.h)
  # the board server: a native service (sockets, threads, its own executable), never built for the browser
  server/board_requests_test.cpp server/board_store_test.cpp server/board_server_test.cpp
  platform/prefs/prefs_kill_test.cpp platform/services/game_services_kill_test.cpp
  platform/audio/audio_system_test.cpp platform/prefs/prefs_damage_test.cpp
  # an HTTP server on loopback in a second thread (cpp-httplib), and libcurl, which the browser
  # build has not
  platform/net/curl_http_client_test.cpp util/utility_web_test.cpp promo/promo_spot_test.cpp
  promo/promo_loader_test.cpp promo/promo_panel_test.cpp
  # JPEG bytes made with libjpeg, which the browser build has not
  platform/net/image_decoding_test.cpp promo/promo_downloads_test.cpp
  # the host's ALSA library opened with dlopen
  platform/audio/sound_library_messages_test.cpp
  # the floating-point std::from_chars, which this libc++ lacks
  platform/core/number_text_test.cpp
  # the program's own symbol table, read with nm
  platform/app/process_statics_test.cpp)
set(SKYRIG_WEB_CASES_LEFT_OUT
  # a second thread (there are none)
  FrameLoopExecutorTest.APostFromAnotherThread* PrefsFileTest.ConcurrentWritersFromThreadsAllLand
  PictureAllowance.ThreadsTakingAtOnceNeverGoOverTheLimit
  TypeRegistry.APrototypeIsMadeWhenItsTypeIsRegistered
  GoogleAdMobControllerTest.StartSetsTheNetworkUpAndInitialisationFinishesOnTheFrameLoop
  # a forked writer
  PrefsFileTest.WritesOfAProcessThatNeverClosedItsStoreSurvive GameServicesStoreTest.AChangeIsInTheFileWhenTheCallReturns
  LocalAnalyticsTest.AnEventIsOnDiskAsSoonAsItIsSent
  # stderr or stdout read through a file descriptor swap, which the file system under node does
  # not make
  LogTest.* FlightRecorder.*
  # OpenAL's null device: the browser build's OpenAL plays through Web Audio, which node has not
  AudioSourceOnDevice.*
  # the build's own config and asset folders, which in the browser build are the packed ones
  # (/skyrig/...), not on the host
  DeploymentTest.TheEnvironmentNamesTheFileOrItsFolder Devices/SoundLibrary.TheSoundTestSceneHoldsTheFiveSounds/*
  # XML documents (pugixml), which the browser build has not
  UtilityXmlTest.*
  # a 4 GiB file, past the 32-bit file sizes of the browser build's file system
  WavFileOnDisk.RefusesAHugeFileWithoutReadingIt)

set(_tests ${CMAKE_SOURCE_DIR}/tests)
list(TRANSFORM SKYRIG_WEB_TESTS_LEFT_OUT PREPEND ${_tests}/)
list(JOIN SKYRIG_WEB_CASES_LEFT_OUT ":" _cases_left_out)

# The shared fixtures every folder's executable links, with the paths the tests look in: the
# host's own folders, which NODERAWFS shows as they are.
get_filename_component(_host_build ${SKYRIG_HOST_ASSETS} DIRECTORY)
foreach(_candidate ${CMAKE_SOURCE_DIR}/../shared/testdata ${CMAKE_SOURCE_DIR}/../../shared/testdata)
  if(NOT SKYRIG_TESTDATA_DIR AND IS_DIRECTORY ${_candidate})
    get_filename_component(SKYRIG_TESTDATA_DIR ${_candidate} REALPATH)
  endif()
endforeach()
add_library(skyrig_web_test_support STATIC ${_tests}/support/test_world.cpp ${_tests}/support/sqlite_files.cpp
  ${_tests}/support/failing_disk.cpp ${_tests}/support/whole_game.cpp
  ${_tests}/support_main.cpp)
target_include_directories(skyrig_web_test_support PUBLIC ${_tests})
# The tests include SDL and SQLite as <SDL2/SDL.h> and <sqlite3.h>, as the host's headers are laid out.
target_include_directories(skyrig_web_test_support SYSTEM PUBLIC ${SKYRIG_WEB_DEPS}/include)
target_link_libraries(skyrig_web_test_support PUBLIC ${SKYRIG_GAME_TARGETS} ${SKYRIG_PLATFORM_TARGETS} gtest gmock
  PkgConfig::SDL2 SQLite::SQLite3 PRIVATE skyrig_warnings)
target_compile_definitions(skyrig_web_test_support PUBLIC SKYRIG_TEST_DATA_DIR="${_tests}/data"
  SKYRIG_BINARY_DIR="${_host_build}" SKYRIG_TESTDATA_DIR="${SKYRIG_TESTDATA_DIR}"
  SKYRIG_CONFIG_DIR="${CMAKE_SOURCE_DIR}/config")

include(${CMAKE_CURRENT_LIST_DIR}/test_folders.cmake)
skyrig_test_folders(_folders LEAVING_OUT ${SKYRIG_WEB_TESTS_LEFT_OUT})
foreach(_rel ${_folders})
  string(REPLACE "/" "_" _name "${_rel}")
  file(GLOB _sources CONFIGURE_DEPENDS ${_tests}/${_rel}/*.cpp)
  list(REMOVE_ITEM _sources ${SKYRIG_WEB_TESTS_LEFT_OUT})
  add_executable(test_web_${_name} ${_sources})
  target_link_libraries(test_web_${_name} PRIVATE skyrig_web_test_support skyrig_warnings)
  if(_rel MATCHES "^platform/([a-z_]+)$")
    skyrig_sees_inside(test_web_${_name} ${CMAKE_MATCH_1})
  endif()
  # The host's files as they are (a scratch folder in /tmp, the source tree's assets).
  target_link_options(test_web_${_name} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    "SHELL:--extern-pre-js ${CMAKE_SOURCE_DIR}/cmake/web_node_pre.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/cmake/web_test_env.js")
  string(REPLACE "_" ";" _words "${_name}")
  set(_suite "Web")
  foreach(_word ${_words})
    string(SUBSTRING ${_word} 0 1 _first)
    string(TOUPPER ${_first} _first)
    string(SUBSTRING ${_word} 1 -1 _rest)
    string(APPEND _suite ${_first}${_rest})
  endforeach()
  add_test(NAME ${_suite} COMMAND test_web_${_name} --gtest_filter=-${_cases_left_out})
  set_tests_properties(${_suite} PROPERTIES
    ENVIRONMENT "SKYRIG_ASSETS=${CMAKE_SOURCE_DIR}/assets:${SKYRIG_HOST_ASSETS};SKYRIG_CONFIG=${CMAKE_SOURCE_DIR}/config")
endforeach()

# The Ogg Vorbis reader's test encodes its own small files, as natively.
target_link_libraries(test_web_platform_audio PRIVATE PkgConfig::VORBISENC)
