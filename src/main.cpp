/*
 * Hands the game's hooks to the application runner and returns its result as the exit code.
 */
#include "game_hooks.h"
#include "platform/app/application.h"

int main(int argc, char** argv) { return engine::runApplication(argc, argv, Skyrig::gameHooks()); }
