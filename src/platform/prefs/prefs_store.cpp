#include "platform/prefs/prefs_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <set>
#include <system_error>

#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/prefs/sqlite_file.h"

namespace engine {
namespace fs = std::filesystem;
using namespace sqlite_file;

namespace {

// How each value is kept in the file's `kind` column; the value column holds it natively
// (INTEGER, REAL, TEXT) so the file stays readable with the sqlite3 shell.
enum class Kind : int { Int = 0, Float = 1, Text = 2 };

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version=1;"
    "COMMIT;";
static_assert(PrefsStore::kSchemaVersion == 1, "update kCreateSchema with the layout version");

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";

constexpr int kBusyTimeoutMs = 250;

}  // namespace

// The SQLite side of a store: opening (and setting aside a damaged file), loading and saving.
// Every call is made with the store's mutex held.
class PrefsDatabase {
public:
    using Value = PrefsStore::Value;
    using ValueMap = PrefsStore::ValueMap;

    explicit PrefsDatabase(fs::path file) : file_(std::move(file)) {}
    ~PrefsDatabase() { close(); }
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Loads the file's values into `values`. On return the file is either ready for writing, or
    // the store goes on in memory (after one error line).
    void start(ValueMap& values);

    bool writable() const { return upsert_ != nullptr; }
    std::uint64_t commits() const { return commits_; }
    std::size_t unsavedCount() const { return unsaved_.size(); }

    // Saves the current value of `key`; a failure is logged once per kind and retried at the next
    // write that gets through.
    void persist(std::string_view key, const ValueMap& values);
    // Last chance for values whose saving failed, before the store goes away.
    void flushUnsaved(const ValueMap& values);

private:
    enum class Outcome { Ready, Damaged, CannotWrite, Newer };

    Outcome tryOpen(ValueMap& values, std::string& reason);
    void setAsideAndRestart(ValueMap& values, const std::string& reason);
    void goInMemory(const std::string& reason);
    void loadReadOnly(ValueMap& values);
    int load(sqlite3* db, ValueMap& values);
    int write(std::string_view key, const Value& value);
    void reportWriteFailure(int rc);
    std::string describe(int rc) const;
    void close();

    fs::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::uint64_t commits_ = 0;
    std::set<std::string, std::less<>> unsaved_;
    std::set<int> loggedFailures_;  // primary SQLite result codes already logged
};

void PrefsDatabase::close() {
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::string PrefsDatabase::describe(int rc) const {
    std::string text = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    text += concat(" (code ", rc);
    if (db_) {
        if (int err = sqlite3_system_errno(db_); err != 0) text += concat(", ", std::strerror(err));
    }
    text += ")";
    return text;
}


PrefsDatabase::Outcome PrefsDatabase::tryOpen(ValueMap& values, std::string& reason) {
    auto fail = [&](int rc) {
        reason = describe(rc);
        close();
        return isDamage(rc) ? Outcome::Damaged : Outcome::CannotWrite;
    };

    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Look before changing anything: a file that is not ours is set aside exactly as it was.
    std::string text;
    if ((rc = queryText(db_, "PRAGMA quick_check", text)) != SQLITE_OK) return fail(rc);
    if (text != "ok") {
        reason = "integrity check: " + text;
        close();
        return Outcome::Damaged;
    }

    if ((rc = queryText(db_, "PRAGMA user_version", text)) != SQLITE_OK) return fail(rc);
    const int version = std::atoi(text.c_str());
    if (version == 0) {
        if ((rc = queryText(db_, "SELECT count(*) FROM sqlite_schema", text)) != SQLITE_OK) return fail(rc);
        if (text != "0") {
            reason = "an SQLite file of something else";
            close();
            return Outcome::Damaged;
        }
    }
    if (version != 0) {
        if ((rc = load(db_, values)) != SQLITE_OK) {
            values.clear();
            if ((rc & 0xff) != SQLITE_ERROR) return fail(rc);
            reason = "unexpected layout: " + describe(rc);  // no prefs table, or not with our columns
            close();
            return Outcome::Damaged;
        }
    }
    if (version > PrefsStore::kSchemaVersion) {
        reason = concat("written by a newer version of the game (layout ", version, ")");
        close();
        return Outcome::Newer;
    }

    if ((rc = queryText(db_, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) return fail(rc);
    if (text != "wal") logWarning(concat("prefs: ", file_.string(), " keeps journal mode ", text, " instead of wal"));
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    // On failure, closing the connection rolls the half-done transaction back.
    if (version == 0 && (rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        close();
        return Outcome::CannotWrite;
    }
    if ((rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) != SQLITE_OK) {
        values.clear();
        return fail(rc);
    }
    return Outcome::Ready;
}

int PrefsDatabase::load(sqlite3* db, ValueMap& values) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    int skipped = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!keyText) {
            ++skipped;
            continue;
        }
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        const int type = sqlite3_column_type(stmt, 2);
        switch (static_cast<Kind>(sqlite3_column_int(stmt, 1))) {
            case Kind::Int: {
                const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
                if (type != SQLITE_INTEGER || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                    ++skipped;
                else
                    values[std::move(key)] = static_cast<int>(v);
                break;
            }
            case Kind::Float:
                if (type == SQLITE_NULL)  // SQLite keeps a NaN as NULL
                    values[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
                else if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
                    values[std::move(key)] = static_cast<float>(sqlite3_column_double(stmt, 2));
                else
                    ++skipped;
                break;
            case Kind::Text:
                if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                    const auto* t = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
                    values[std::move(key)] = std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
                } else {
                    ++skipped;
                }
                break;
            default: ++skipped;
        }
    }
    sqlite3_finalize(stmt);
    if (skipped > 0) logWarning(concat("prefs: skipped ", skipped, " unreadable entries in ", file_.string()));
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void PrefsDatabase::start(ValueMap& values) {
    std::error_code ec;
    const fs::file_status status = fs::status(file_, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        setAsideAndRestart(values, "not a regular file");
        return;
    }

    if (const std::string bad = notAnSqliteFile(file_); !bad.empty()) {
        setAsideAndRestart(values, bad);
        return;
    }

    std::string reason;
    switch (tryOpen(values, reason)) {
        case Outcome::Ready: return;
        case Outcome::Damaged: setAsideAndRestart(values, reason); return;
        case Outcome::Newer:
            logError(concat("prefs: ", file_.string(), " was ", reason,
                            "; this run reads it but keeps changes in memory only"));
            return;
        case Outcome::CannotWrite: {
            // A file that cannot even be read holds nothing we can use: set it aside like a damaged
            // one. One we can read but not write (read-only folder or file) is kept as it is.
            if (fs::exists(file_, ec)) {
                const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
                if (fd < 0) {
                    setAsideAndRestart(values, concat("cannot be read: ", std::strerror(errno)));
                    return;
                }
                ::close(fd);
            }
            goInMemory(reason);
            loadReadOnly(values);
            return;
        }
    }
}

void PrefsDatabase::goInMemory(const std::string& reason) {
    close();
    logError(concat("prefs: cannot save to ", file_.string(), ": ", reason,
                    "; this run keeps settings in memory only"));
}

void PrefsDatabase::loadReadOnly(ValueMap& values) {
    // Read what the file holds; with no -shm beside it in a read-only folder only the immutable
    // form opens, which reads the main file alone.
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = uriForFile(file_, query);
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, kBusyTimeoutMs);
            ValueMap loaded;
            rc = load(db, loaded);
            if (rc == SQLITE_OK) {
                values = std::move(loaded);
                sqlite3_close_v2(db);
                return;
            }
        }
        sqlite3_close_v2(db);
    }
}

void PrefsDatabase::setAsideAndRestart(ValueMap& values, const std::string& reason) {
    close();
    values.clear();
    const fs::path aside = asideName(file_);
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) {
        logError(concat("prefs: ", file_.string(), " is damaged (", reason, ") and could not be set aside (",
                        ec.message(), "); this run keeps settings in memory only"));
        return;
    }
    for (std::string_view side : {"-wal", "-shm", "-journal"}) {
        const fs::path from = withSuffix(file_, side);
        if (existsNoFollow(from)) {
            std::error_code sideEc;
            fs::rename(from, withSuffix(aside, side), sideEc);
            if (sideEc) fs::remove(from, sideEc);  // never let a stale journal meet the fresh file
        }
    }
    logError(concat("prefs: ", file_.string(), " is damaged (", reason, "); set it aside as ", aside.string(),
                    "; starting from defaults"));

    std::string again;
    if (tryOpen(values, again) != Outcome::Ready) {
        values.clear();
        goInMemory(again);
    }
}

int PrefsDatabase::write(std::string_view key, const Value& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 2, static_cast<int>(Kind::Int));
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert_, 2, static_cast<int>(Kind::Float));
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(Kind::Text));
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc == SQLITE_DONE) {
        ++commits_;
        return SQLITE_OK;
    }
    return rc;
}

void PrefsDatabase::reportWriteFailure(int rc) {
    if (loggedFailures_.insert(rc & 0xff).second)
        logError(concat("prefs: cannot save to ", file_.string(), ": ", describe(rc),
                        "; the game goes on with the settings in memory"));
}

void PrefsDatabase::persist(std::string_view key, const ValueMap& values) {
    const auto it = values.find(key);
    const int rc = write(key, it->second);
    if (rc != SQLITE_OK) {
        // Damage found by a write is handled like any failure: the values stay in memory, and the
        // next launch's open sets the file aside.
        if (auto u = unsaved_.find(key); u == unsaved_.end()) unsaved_.emplace(key);
        reportWriteFailure(rc);
        return;
    }
    if (auto u = unsaved_.find(key); u != unsaved_.end()) unsaved_.erase(u);
    if (!unsaved_.empty()) flushUnsaved(values);
    if (!loggedFailures_.empty() && unsaved_.empty()) {
        loggedFailures_.clear();
        log(concat("prefs: saving to ", file_.string(), " works again"));
    }
}

void PrefsDatabase::flushUnsaved(const ValueMap& values) {
    if (!writable()) return;
    for (auto u = unsaved_.begin(); u != unsaved_.end();) {
        const auto it = values.find(*u);
        if (it != values.end()) {
            const int rc = write(*u, it->second);
            if (rc != SQLITE_OK) {
                reportWriteFailure(rc);
                return;
            }
        }
        u = unsaved_.erase(u);
    }
}

// ---------------------------------------------------------------------------------------------

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() {
    std::lock_guard lock(mutex_);
    if (db_) db_->flushUnsaved(values_);
}

std::unique_ptr<PrefsStore> PrefsStore::open(const fs::path& file) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->file_ = file;
    store->db_ = std::make_unique<PrefsDatabase>(file);
    try {
        store->db_->start(store->values_);
    } catch (const std::exception& e) {  // out of memory or a filesystem error: go on in memory
        logError(concat("prefs: cannot open ", file.string(), ": ", e.what(), "; this run keeps settings in memory only"));
        store->db_.reset();
    }
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::inMemory() { return std::unique_ptr<PrefsStore>(new PrefsStore()); }

bool PrefsStore::savesToFile() const {
    std::lock_guard lock(mutex_);
    return db_ && db_->writable();
}

std::uint64_t PrefsStore::commitCount() const {
    std::lock_guard lock(mutex_);
    return db_ ? db_->commits() : 0;
}

std::size_t PrefsStore::unsavedCount() const {
    std::lock_guard lock(mutex_);
    return db_ ? db_->unsavedCount() : 0;
}

int PrefsStore::getInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PrefsStore::getFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefsStore::getString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return std::string(defaultValue);
}

void PrefsStore::setInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const int* held = std::get_if<int>(&it->second); held && *held == value) return;
    }
    assignAndSave(it, key, value);
}

void PrefsStore::setFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Bitwise: a NaN equals itself and -0 differs from +0, so the file holds exactly what was set.
        if (const float* held = std::get_if<float>(&it->second);
            held && std::bit_cast<std::uint32_t>(*held) == std::bit_cast<std::uint32_t>(value))
            return;
    }
    assignAndSave(it, key, value);
}

void PrefsStore::setString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const std::string* held = std::get_if<std::string>(&it->second); held && *held == value) return;
    }
    assignAndSave(it, key, std::string(value));
}

void PrefsStore::assignAndSave(ValueMap::iterator it, std::string_view key, Value value) {
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
    if (db_ && db_->writable()) db_->persist(key, values_);
}

// ---------------------------------------------------------------------------------------------

namespace {
PrefsStore& processStore() {
    // Never destroyed, so it can serve code that runs while statics are torn down.
    static PrefsStore* const store = PrefsStore::inMemory().release();
    return *store;
}
}  // namespace

PrefsStore& Prefs::store() {
    PrefsStore* s = Locator<PrefsStore>::current();
    return s ? *s : processStore();
}

}  // namespace engine
