#pragma once
// Small helpers about an SQLite file and its statements, for the keeper (sqlite_keeper.h) and
// the stores built on it: telling damage from other failures, checking that a file is SQLite's
// before SQLite touches it, the name a damaged file is set aside under, and small queries.
// Private to src/platform; no interface includes it.
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite_file {

// `file` with `suffix` added to its name ("prefs.sqlite" + "-wal").
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);
// Something (a file, a folder, a dangling link) has this name.
bool existsNoFollow(const std::filesystem::path& p);
// The file is damaged (corrupt, or not a database): a reason to set it aside.
bool isDamage(int resultCode);
// "<file>.corrupt-<YYYYmmdd-HHMMSS>", with "-2", "-3"... when that name (or its -wal) is taken.
std::filesystem::path asideName(const std::filesystem::path& file);
// Why the file cannot be an SQLite database ("" when it can be, or is missing or empty: SQLite
// makes a database file empty and writes its header with the first change). Looked at before
// SQLite opens it, so SQLite never replays a -wal beside a file that is not its own.
std::string notAnSqliteFile(const std::filesystem::path& file);
// A file: URI for the path with `query` (characters that would end or change the path escaped).
std::string uriForFile(const std::filesystem::path& file, std::string_view query);
// Runs `sql` and gives the first column of its first row as text ("" when no row).
int queryText(sqlite3* db, const char* sql, std::string& out);
std::string columnText(sqlite3_stmt* stmt, int column);
// Steps a prepared statement that returns no rows once and makes it ready for the next use
// (reset, bindings cleared). SQLITE_OK when it ran to its end, otherwise its result code.
int stepOnce(sqlite3_stmt* stmt);

}  // namespace engine::sqlite_file
