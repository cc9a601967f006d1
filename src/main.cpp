/*
 * Runs the application with the game's hooks and players, returning its result.
 */
#include "game_hooks.h"
#include "platform/app/application.h"
#include "players/run_players.h"

int main(int argc, char** argv) { return engine::runApplication(argc, argv, Skyrig::gameHooks(), Skyrig::players()); }
