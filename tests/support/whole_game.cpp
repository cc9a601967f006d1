#include "support/whole_game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace testing_support {

void expectWholeGameLabel() {
    // tests/whole_game.cmake sets 1 for the labelled cases and 0 for the rest.
    const char* labelled = std::getenv("SKYRIG_WHOLE_GAME");
    if (labelled && std::string_view(labelled) == "0")
        ADD_FAILURE() << "this test runs the game whole but ctest runs it without the whole_game label: "
                         "list its file in SKYRIG_WHOLE_GAME_TESTS (tests/whole_game.cmake)";
}

}  // namespace testing_support
