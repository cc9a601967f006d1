#pragma once
// For the tests of the SQLite-backed stores: the set-aside copies of a damaged file, and SQL run
// on a file directly, past the store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace testing_support {

// Entries of `folder` named "<fileName>.corrupt-YYYYmmdd-HHMMSS[-n]" (the set-aside file itself,
// not its -wal or -shm).
inline std::vector<std::filesystem::path> asideFiles(const std::filesystem::path& folder, const std::string& fileName) {
    const std::regex pattern(std::regex_replace(fileName, std::regex(R"(\.)"), R"(\.)") +
                             R"(\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (std::regex_match(e.path().filename().string(), pattern)) found.push_back(e.path());
    return found;
}

inline void runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

}  // namespace testing_support
