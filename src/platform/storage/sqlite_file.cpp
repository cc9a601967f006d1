/*
 * Names, checks and queries SQLite files. The path and header helpers need no database connection,
 * so they can run before SQLite opens the file. The statement helpers that return a code turn
 * SQLITE_DONE into SQLITE_OK, so callers test for one success value.
 */
#include "platform/storage/sqlite_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/core/log.h"

namespace engine::sqlite_file {

namespace fs = std::filesystem;

namespace {
std::string timestampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += std::string(suffix);
    return out;
}

// The link itself is examined, not its target. A lookup that fails, say for lack of permission,
// counts as absent.
bool existsNoFollow(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

bool isDamage(int rc) {
    // An extended code keeps its primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

fs::path asideName(const fs::path& file) {
    const std::string base = ".corrupt-" + timestampNow();
    fs::path candidate = withSuffix(file, base);
    // Renaming onto a taken name would replace an earlier set-aside file or its -wal.
    for (int n = 2; existsNoFollow(candidate) || existsNoFollow(withSuffix(candidate, "-wal")); ++n)
        candidate = withSuffix(file, base + "-" + std::to_string(n));
    return candidate;
}

std::string uriForFile(const fs::path& file, std::string_view query) {
    std::string uri = "file:";
    // Bytes are taken unsigned so that c >> 4 stays within 0 to 15: byte 0xC3 becomes %C3.
    for (unsigned char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            static constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

std::string notAnSqliteFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "";
    static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
    char header[100];
    std::size_t got = 0;
    // One read may give fewer bytes than asked for, so reading goes on until 100 bytes, the end or
    // an error.
    while (got < sizeof header) {
        const ssize_t n = ::read(fd, header + got, sizeof header - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A first read that fails also ends here, with no verdict on the file.
    if (got == 0) return "";
    if (got < sizeof header) return concat("too short for an SQLite file: ", got, " bytes");
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return "not an SQLite file";
    return "";
}

int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    // When preparing fails, out keeps its former text.
    out.clear();
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (const unsigned char* t = sqlite3_column_text(stmt, 0))
            out.assign(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        // Later rows are stepped through and dropped, so an error after the first row still
        // reaches rc.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // NULL gives an empty string; the byte count keeps any NUL inside the text.
    return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

int stepOnce(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    // A reset alone would leave the old values bound for the next use.
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace engine::sqlite_file
