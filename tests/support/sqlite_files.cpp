/*
 * Inspects and damages SQLite database files from outside the store under test, through
 * short-lived connections or plain file writes. Set-aside copies are found by matching file names
 * strictly against a stamped pattern. The SQL and damage helpers report failures through
 * GoogleTest assertions, and a fatal one returns from the helper alone, so the calling test goes
 * on unless it checks. The integrity check returns its errors as text instead.
 */
#include "support/sqlite_files.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <fstream>
#include <string_view>

namespace testing_support {

namespace {

// `count` digits from `at` in `text`.
bool digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    if (text.size() < at + count) return false;
    for (std::size_t i = at; i < at + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// "<fileName>.corrupt-YYYYmmdd-HHMMSS", then "-<n>" or nothing.
bool isAsideName(std::string_view name, const std::string& fileName) {
    const std::string prefix = fileName + ".corrupt-";
    if (name.substr(0, prefix.size()) != prefix) return false;
    const std::size_t stamp = prefix.size();
    // For fileName "a.db" the stamp starts at 13: date digits at 13 to 20, the dash at 21, time
    // digits at 22 to 27. The length is tested before the dash is read.
    if (!digitsAt(name, stamp, 8) || name.size() < stamp + 15 || name[stamp + 8] != '-' ||
        !digitsAt(name, stamp + 9, 6))
        return false;
    const std::string_view rest = name.substr(stamp + 15);
    return rest.empty() || (rest.size() > 1 && rest[0] == '-' && digitsAt(rest, 1, rest.size() - 1));
}

}  // namespace

std::vector<std::filesystem::path> asideFiles(const std::filesystem::path& folder, const std::string& fileName) {
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (isAsideName(e.path().filename().string(), fileName)) found.push_back(e.path());
    return found;
}

std::string integrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string verdict;
    // There is no create flag, so a missing file is an open error and does not become a new empty
    // database. The handle is closed below even after a failed open, as SQLite requires.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        verdict = std::string("open: ") + sqlite3_errmsg(db);
    } else {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK) {
            verdict = std::string("prepare: ") + sqlite3_errmsg(db);
        } else if (sqlite3_step(stmt) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied into verdict before finalize
            // frees it.
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        } else {
            verdict = std::string("step: ") + sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return verdict;
}

void runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

void damagePagesUnderAnOpenStore(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const int busy = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    ASSERT_EQ(busy, 0) << "the checkpoint must move every page into the main file";

    constexpr std::size_t kPage = 4096;
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(file));
    ASSERT_GT(size, 2 * kPage) << "the store should hold more than one page";
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(kPage));
    // The bytes from 4096 to the end are replaced and the length stays the same: a file of 12288
    // bytes gets 8192 of them.
    const std::string garbage(size - kPage, '\xff');
    f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    ASSERT_TRUE(f.good());
}

}  // namespace testing_support
