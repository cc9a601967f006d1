# The tests that run the program whole, labelled whole_game in ctest so that a quick run leaves
# them out (ctest -LE whole_game) and a run under the sanitizers can take the rest: the skyrig
# executable started as a process, a bot game or the road player's tutorial flown to its end,
# and the runtime's window loop on a virtual display. A file is listed whole; its suites (found
# in its TEST, TEST_F and TEST_P lines) are the labelled ones. The helpers that start the game
# whole call testing_support::expectWholeGameLabel() (support/whole_game.h), which fails a test
# that ctest runs unlabelled, so a new such file cannot be left off this list unnoticed.
set(SKYRIG_WHOLE_GAME_TESTS
  # the skyrig executable
  platform/app/road_run_test.cpp platform/app/run_folder_test.cpp platform/app/replay_test.cpp platform/app/game_recorder_test.cpp
  promo/menu_feed_test.cpp
  # the board server, verifying runs the skyrig executable recorded, and its own executable
  server/board_server_test.cpp
  # whole flights through the input layer on the real physics
  players/main_game_test.cpp players/tutorial_flight_test.cpp runs/ghost_game_test.cpp
  # the runtime's window loop on Xvfb
  game/game_screens_window_test.cpp game/main_scene_window_test.cpp menus/menu_screens_window_test.cpp
  menus/menu_window_test.cpp menus/tutorial_window_test.cpp promo/promo_window_test.cpp platform/app/replay_window_test.cpp
  services/ad_window_test.cpp util/tween_fx_window_test.cpp platform/render/window_render_test.cpp)

foreach(_file ${SKYRIG_WHOLE_GAME_TESTS})
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_file})
    message(FATAL_ERROR "tests/${_file} is listed in SKYRIG_WHOLE_GAME_TESTS (tests/whole_game.cmake) "
      "but is not there: list it where it went, or drop it")
  endif()
endforeach()

# skyrig_whole_game_filter(<var> <test folder>): a GoogleTest filter matching the whole-game
# suites of the folder's listed files (empty when it has none).
function(skyrig_whole_game_filter var rel)
  set(patterns "")
  foreach(file ${SKYRIG_WHOLE_GAME_TESTS})
    get_filename_component(folder ${file} DIRECTORY)
    if(NOT folder STREQUAL rel)
      continue()
    endif()
    file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${file} lines REGEX "^(TEST|TEST_F|TEST_P)\\(")
    foreach(line ${lines})
      string(REGEX REPLACE "^[A-Z_]+\\(([A-Za-z0-9_]+),.*" "\\1" suite "${line}")
      # Suite.Case, and Prefix/Suite.Case/param for an instantiated TEST_P suite.
      list(APPEND patterns ${suite}.* */${suite}.*)
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES patterns)
  list(JOIN patterns ":" filter)
  set(${var} "${filter}" PARENT_SCOPE)
endfunction()

# skyrig_discover_tests(<test executable> <test folder>): one ctest test per case, the folder's
# whole-game suites labelled whole_game, every case with the environment the tests run in (the
# null OpenAL and SDL audio drivers). The properties are set by a script of our own after
# discovery, from the lists of names discovery makes: gtest_discover_tests() would flatten a
# list-valued property such as ENVIRONMENT into one value and a stray property name.
function(skyrig_discover_tests name rel)
  skyrig_whole_game_filter(whole ${rel})
  set(discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  set(environment "ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy")
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  if(whole)
    gtest_discover_tests(${name} ${discovery} TEST_FILTER "-${whole}" TEST_LIST ${name}_quick)
    gtest_discover_tests(${name} ${discovery} TEST_FILTER "${whole}" TEST_LIST ${name}_whole_game)
  else()
    gtest_discover_tests(${name} ${discovery} TEST_LIST ${name}_quick)
  endif()
  file(WRITE ${script}
    "if(${name}_quick)\n"
    "  set_tests_properties(\${${name}_quick} PROPERTIES ENVIRONMENT \"${environment};SKYRIG_WHOLE_GAME=0\")\n"
    "endif()\n"
    "if(${name}_whole_game)\n"
    "  set_tests_properties(\${${name}_whole_game} PROPERTIES LABELS whole_game\n"
    "    ENVIRONMENT \"${environment};SKYRIG_WHOLE_GAME=1\")\n"
    "endif()\n")
  # After the discovery scripts, which gtest_discover_tests() has just added to the same list.
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
