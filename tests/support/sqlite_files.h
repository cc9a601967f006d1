#pragma once
// For the tests of the SQLite-backed stores: the set-aside copies of a damaged file, SQL run on a
// file directly, past the store, and damage done to a file a store has open.
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Entries of `folder` named "<fileName>.corrupt-YYYYmmdd-HHMMSS[-n]" (the set-aside file itself,
// not its -wal or -shm).
std::vector<std::filesystem::path> asideFiles(const std::filesystem::path& folder, const std::string& fileName);

// SQLite's own verdict on a file: "ok" or the first problem (or the open error).
std::string integrityCheck(const std::filesystem::path& file);

// Runs `sql` on `file` through a connection of its own; a failure fails the running test.
void runSql(const std::filesystem::path& file, const char* sql);

// Overwrites every page but the first of `file` while a store has it open, as a failing disk
// would: the store's next write meets a page that is not SQLite's. Everything is checkpointed
// into the main file first, which also tells the store's connection its cached pages are stale.
void damagePagesUnderAnOpenStore(const std::filesystem::path& file);

}  // namespace testing_support
