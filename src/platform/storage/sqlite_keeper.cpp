#include "platform/storage/sqlite_keeper.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/commit_listener.h"
#include "platform/storage/sqlite_file.h"

namespace engine {
namespace fs = std::filesystem;
using namespace sqlite_file;

namespace {
constexpr int kBusyTimeoutMs = 250;

// Why `file` cannot be written, asked of the system itself, or empty when nothing is in the way.
// SQLite's own report of a failed open names the last errno it saw, which on a read-only file
// system is a "No such file or directory" from probing for a journal: no help to a player.
std::string whyNotWritable(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    struct statvfs fsInfo {};
    if (::statvfs(folder.c_str(), &fsInfo) == 0 && (fsInfo.f_flag & ST_RDONLY))
        return concat("the file system of ", folder.string(), " is read-only");
    if (::access(folder.c_str(), W_OK) != 0)
        return concat("the folder ", folder.string(), " is not writable (", std::strerror(errno), ")");
    if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0)
        return concat("the file is not writable (", std::strerror(errno), ")");
    return {};
}

bool isWriteRefusal(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_PERM ||
           primary == SQLITE_IOERR || primary == SQLITE_AUTH;
}
}  // namespace

SqliteKeeper::SqliteKeeper(fs::path file, const Layout& layout, StoreContents& contents)
    : file_(std::move(file)), layout_(layout), contents_(contents), statements_(layout.statements.size(), nullptr) {}

SqliteKeeper::~SqliteKeeper() { close(); }

void SqliteKeeper::close() {
    for (sqlite3_stmt*& s : statements_) {
        if (s) sqlite3_finalize(s);
        s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    ready_ = false;
}

std::string SqliteKeeper::prefix() const { return concat(layout_.logName, ": "); }

std::string SqliteKeeper::describe(int rc) const {
    std::string text = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (isWriteRefusal(rc))
        if (std::string why = whyNotWritable(file_); !why.empty()) return concat(why, " (", text, ", code ", rc, ")");
    text += concat(" (code ", rc);
    if (db_) {
        if (int err = sqlite3_system_errno(db_); err != 0) text += concat(", ", std::strerror(err));
    }
    return text + ")";
}

int SqliteKeeper::load(sqlite3* db) {
    int skipped = 0;
    const int rc = contents_.load(db, skipped);
    if (rc == SQLITE_OK && skipped > 0)
        logWarning(concat(prefix(), "skipped ", skipped, " unreadable entries in ", file_.string()));
    return rc;
}

SqliteKeeper::Outcome SqliteKeeper::tryOpen(std::string& reason, Keep keep) {
    auto fail = [&](int rc) {
        reason = describe(rc);
        close();
        return isDamage(rc) ? Outcome::Damaged : Outcome::CannotWrite;
    };
    auto damaged = [&](std::string why) {
        reason = std::move(why);
        close();
        return Outcome::Damaged;
    };

    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Look before changing anything: a file that is not ours is set aside exactly as it was.
    std::string text;
    if ((rc = queryText(db_, "PRAGMA quick_check", text)) != SQLITE_OK) return fail(rc);
    if (text != "ok") return damaged("integrity check: " + text);

    if ((rc = queryText(db_, "PRAGMA user_version", text)) != SQLITE_OK) return fail(rc);
    const int version = std::atoi(text.c_str());
    if (version == 0) {
        if ((rc = queryText(db_, "SELECT count(*) FROM sqlite_schema", text)) != SQLITE_OK) return fail(rc);
        if (text != "0") return damaged("an SQLite file of something else");
    } else if (keep == Keep::Nothing && (rc = load(db_)) != SQLITE_OK) {
        contents_.clear();
        // No table of ours, or not with our columns.
        if (isDamage(rc) || (rc & 0xff) == SQLITE_ERROR) return damaged("unexpected layout: " + describe(rc));
        return fail(rc);
    }
    if (version > layout_.version) {
        reason = concat("written by a newer version of the game (layout ", version, ")");
        close();
        return Outcome::Newer;
    }

    if ((rc = queryText(db_, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) return fail(rc);
    if (text != "wal") logWarning(concat(prefix(), file_.string(), " keeps journal mode ", text, " instead of wal"));
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    if (version == 0) {
        // One transaction, so a file is either empty or has the whole layout; on failure, closing
        // the connection rolls the half-done transaction back.
        const std::string create =
            concat("BEGIN IMMEDIATE;", layout_.createTables, "PRAGMA user_version=", layout_.version, ";COMMIT;");
        if ((rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = whyNotWritable(file_);
        if (reason.empty()) reason = "the file is read-only";
        close();
        return Outcome::CannotWrite;
    }
    for (std::size_t i = 0; i < statements_.size(); ++i) {
        rc = sqlite3_prepare_v3(db_, layout_.statements[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    ready_ = true;
    return Outcome::Ready;
}

void SqliteKeeper::start() {
    try {
        std::error_code ec;
        const fs::file_status status = fs::status(file_, ec);
        if (fs::exists(status) && !fs::is_regular_file(status)) {
            setAsideAndRestart("not a regular file", Keep::Nothing);
            return;
        }
        if (const std::string bad = notAnSqliteFile(file_); !bad.empty()) {
            setAsideAndRestart(bad, Keep::Nothing);
            return;
        }
        // SQLite makes a new file empty and writes it at the first change: an empty file is a
        // run that ended in between. Nothing is lost, but a player who finds no progress should
        // be able to see why.
        if (fs::is_regular_file(status) && fs::file_size(file_, ec) == 0 && !ec)
            logWarning(concat(prefix(), file_.string(), " is empty (a run that ended before its first save); "
                              "starting afresh"));

        std::string reason;
        switch (tryOpen(reason, Keep::Nothing)) {
            case Outcome::Ready: return;
            case Outcome::Damaged: setAsideAndRestart(reason, Keep::Nothing); return;
            case Outcome::Newer:
                logError(concat(prefix(), file_.string(), " was ", reason,
                                "; this run reads it but keeps changes in memory only"));
                return;
            case Outcome::CannotWrite: {
                contents_.clear();
                // A file that cannot even be read holds nothing we can use: set it aside like a
                // damaged one. One we can read but not write is kept as it is, and read.
                if (fs::exists(file_, ec)) {
                    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
                    if (fd < 0) {
                        setAsideAndRestart(concat("cannot be read: ", std::strerror(errno)), Keep::Nothing);
                        return;
                    }
                    ::close(fd);
                }
                goInMemory(reason);
                loadReadOnly();
                return;
            }
        }
    } catch (const std::exception& e) {  // out of memory or a filesystem error: go on in memory
        close();
        logError(concat(prefix(), "cannot open ", file_.string(), ": ", e.what(), "; this run keeps ",
                        layout_.whatIsKept, " in memory only"));
    }
}

void SqliteKeeper::goInMemory(const std::string& reason) {
    close();
    logError(concat(prefix(), "cannot save to ", file_.string(), ": ", reason, "; this run keeps ", layout_.whatIsKept,
                    " in memory only"));
}

void SqliteKeeper::loadReadOnly() {
    // With no -shm beside the file in a read-only folder only the immutable form opens, which
    // reads the main file alone.
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = uriForFile(file_, query);
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, kBusyTimeoutMs);
            rc = load(db);
            if (rc == SQLITE_OK) {
                sqlite3_close_v2(db);
                return;
            }
            contents_.clear();
        }
        sqlite3_close_v2(db);
    }
}

void SqliteKeeper::setAsideAndRestart(const std::string& reason, Keep keep) {
    close();
    if (keep == Keep::Nothing) {
        contents_.clear();
        startedOverDamage_ = true;
    }
    const fs::path aside = asideName(file_);
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) {
        logError(concat(prefix(), file_.string(), " is damaged (", reason, ") and could not be set aside (",
                        ec.message(), "); this run keeps ", layout_.whatIsKept, " in memory only"));
        return;
    }
    for (std::string_view side : {"-wal", "-shm", "-journal"}) {
        const fs::path from = withSuffix(file_, side);
        if (!existsNoFollow(from)) continue;
        std::error_code sideEc;
        fs::rename(from, withSuffix(aside, side), sideEc);
        if (sideEc) fs::remove(from, sideEc);  // a stale journal must never meet the fresh file
    }
    logError(concat(prefix(), file_.string(), " is damaged (", reason, "); set it aside as ", aside.string(), "; ",
                    keep == Keep::Values ? "saving everything this run holds to a fresh file" : layout_.freshStart));

    // The fresh file is not read when memory is kept: what memory holds is the newer truth.
    std::string again;
    if (tryOpen(again, keep) != Outcome::Ready) {
        if (keep == Keep::Nothing) contents_.clear();
        goInMemory(again);
    }
}

// Everything held, in one transaction: after a failure the file may miss any of it.
int SqliteKeeper::writeEverything() {
    return inTransaction([this] { return contents_.writeAll(); });
}

int SqliteKeeper::inTransaction(const std::function<int()>& body) {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = body();
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

void SqliteKeeper::reportWriteFailure(int rc) {
    if (loggedFailures_.insert(rc & 0xff).second)
        logError(concat(prefix(), "cannot save to ", file_.string(), ": ", describe(rc), "; the game goes on with ",
                        layout_.whatIsKept, " in memory"));
}

bool SqliteKeeper::finishSave(int rc) {
    if (isDamage(rc)) {
        // The file went bad under us. Keeping the values in memory only would lose them all at the
        // next start (which sets the file aside); a fresh file with everything held loses nothing.
        setAsideAndRestart(describe(rc), Keep::Values);
        if (!ready_) {
            behind_ = true;
            return false;
        }
        rc = writeEverything();
    }
    if (rc != SQLITE_OK) {
        behind_ = true;
        reportWriteFailure(rc);
        return false;
    }
    ++commits_;
    behind_ = false;
    announceCommit(file_);
    if (!loggedFailures_.empty()) {
        loggedFailures_.clear();
        log(concat(prefix(), "saving to ", file_.string(), " works again"));
    }
    return true;
}

void SqliteKeeper::flush() {
    if (ready_ && behind_) finishSave(writeEverything());
}

}  // namespace engine
