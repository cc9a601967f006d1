#pragma once
// Tests that run the program whole (the skyrig executable, a bot game or the road player's
// tutorial flown to its end, the runtime's window loop on a virtual display) carry the ctest
// label whole_game, so that a quick run can leave them out: `ctest -LE whole_game`. Their files
// are listed in tests/whole_game.cmake, and ctest tells each test which it is.
namespace testing_support {

// Called where a test starts the game whole: fails the running test when ctest runs it
// unlabelled, naming the list its file belongs on. Outside ctest it does nothing.
void expectWholeGameLabel();

}  // namespace testing_support
