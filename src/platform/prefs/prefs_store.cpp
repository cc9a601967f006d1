/*
 * Typed settings live in a hash map, and each real change to it is mirrored as a row of an SQLite
 * table. A setter goes through change() to assign(), which updates the map and tells whether
 * anything differed; only then does the change count rise and PrefsDatabase write the row through
 * its SqliteKeeper. Getters take the same mutex and touch only the map. PrefsDatabase holds a
 * reference to the store's map, which load() fills and writeAll() copies out, so the map must
 * outlive it. Prefs::store() picks the installed store, or a process-wide one in memory.
 */
#include "platform/prefs/prefs_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <set>
#include <span>
#include <vector>

#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/storage/sqlite_file.h"
#include "platform/storage/sqlite_keeper.h"

namespace engine {
namespace fs = std::filesystem;
using namespace sqlite_file;

namespace {

// PrefsStore::changeCount.
std::atomic<std::uint64_t> g_changes{0};
void noteChange() { g_changes.fetch_add(1); }

// How each value is kept in the file's `kind` column; the value column holds it natively
// (INTEGER, REAL, TEXT) so the file stays readable with the sqlite3 shell.
enum class Kind : int { Int = 0, Float = 1, Text = 2 };

// The value column has no declared type, so SQLite applies no affinity and keeps what was bound:
// an integer 3 stays INTEGER and a float 3.0 stays REAL. load() checks that storage type against
// `kind`.
constexpr const char* kCreateTables =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;";

// `kind` is replaced along with the value because a key may change type, say from the int 3 to a
// text.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
// The position here is the index write() passes to keeper_.statement().
constexpr const char* kStatements[] = {kUpsert};

constexpr SqliteKeeper::Layout kLayout{.version = PrefsStore::kSchemaVersion,
                                       .createTables = kCreateTables,
                                       .statements = kStatements,
                                       .logName = "prefs",
                                       .whatIsKept = "settings",
                                       .freshStart = "starting from defaults"};

// load() reads these columns by position: 0 key, 1 kind, 2 value.
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";

// The value held already: floats bitwise, so a NaN equals itself and -0 differs from +0, and
// the file holds exactly what was set.
bool sameValue(const PrefsValue& held, const PrefsValue& value) {
    // A change of type alone counts as a change: int 1 and float 1.0 differ. The check also guards
    // the std::get below, which throws when the types do not match.
    if (held.index() != value.index()) return false;
    if (const float* f = std::get_if<float>(&held)) return std::memcmp(f, &std::get<float>(value), sizeof *f) == 0;
    return held == value;
}

}  // namespace

// The store's side of its file: reading the prefs table into memory and writing values into it.
// The keeper does the rest. Every call is made with the store's mutex held.
class PrefsDatabase final : public StoreContents {
public:
    using Value = PrefsStore::Value;
    using ValueMap = PrefsStore::ValueMap;

    // The keeper receives *this before unsaved_ is constructed, so the work that calls back into
    // this object belongs in start(), which open() calls once everything exists.
    PrefsDatabase(const fs::path& file, ValueMap& values) : values_(values), keeper_(file, kLayout, *this) {}

    void start() { keeper_.start(); }
    bool writable() const { return keeper_.writable(); }
    bool startedOverDamage() const { return keeper_.startedOverDamage(); }
    std::uint64_t commits() const { return keeper_.commits(); }
    std::size_t unsavedCount() const { return unsaved_.size(); }

    // Saves the current value of `key`; a failure is logged once per kind and retried at the next
    // write that gets through.
    void persist(std::string_view key, const Value& value);
    // Saves the current values of `entries` in one transaction: the file gets all or none.
    void persistTogether(std::span<const ValueMap::value_type* const> entries);
    // Last chance for values whose saving failed, before the store goes away.
    void flushUnsaved();

    int load(sqlite3* db, int& skipped) override;
    // The count rises here too, so a reader that cached values under the old count reads again.
    void clear() override {
        values_.clear();
        noteChange();
    }
    int writeAll() override;

private:
    int write(std::string_view key, const Value& value);

    ValueMap& values_;
    SqliteKeeper keeper_;
    std::set<std::string, std::less<>> unsaved_;  // keys whose latest value the file misses
};

// Adds the file's rows to the map without emptying it first. A row that does not fit its kind is
// counted in `skipped` and left out while the rest still load. When a step fails, its code is
// returned and the rows read before it stay in the map.
int PrefsDatabase::load(sqlite3* db, int& skipped) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!keyText) {
            ++skipped;
            continue;
        }
        // The length is asked for after the text, so it counts the bytes of that text; using it
        // keeps a key with an embedded zero byte whole.
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        // Taken before the value is read, since SQLite leaves the reported type undefined once a
        // read has converted the column.
        const int type = sqlite3_column_type(stmt, 2);
        switch (static_cast<Kind>(sqlite3_column_int(stmt, 1))) {
            case Kind::Int: {
                // Read as 64 bits so that a number too large for an int is noticed rather than cut
                // down: 2147483647 loads, 2147483648 is skipped.
                const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
                if (type != SQLITE_INTEGER || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                    ++skipped;
                else
                    values_[std::move(key)] = static_cast<int>(v);
                break;
            }
            // A whole number under this kind is accepted as well: an INTEGER 2 loads as 2.0f.
            case Kind::Float:
                if (type == SQLITE_NULL)  // SQLite keeps a NaN as NULL
                    values_[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
                else if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
                    values_[std::move(key)] = static_cast<float>(sqlite3_column_double(stmt, 2));
                else
                    ++skipped;
                break;
            case Kind::Text:
                if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                    // SQLite returns a null pointer for a zero-length blob, and a std::string must
                    // not be built from null.
                    const auto* t = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
                    values_[std::move(key)] = std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
                } else {
                    ++skipped;
                }
                break;
            // Kind has int as its fixed underlying type, so casting an unknown number from the
            // file is well defined and lands here.
            default: ++skipped;
        }
    }
    sqlite3_finalize(stmt);
    noteChange();
    // SQLITE_DONE is the normal end of the rows; anything else that ended the loop is an error for
    // the caller.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLITE_STATIC makes SQLite use the caller's bytes without copying them, so key and value must
// stay alive and unchanged until stepOnce() has run.
int PrefsDatabase::write(std::string_view key, const Value& value) {
    sqlite3_stmt* upsert = keeper_.statement(0);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Int));
        sqlite3_bind_int(upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Float));
        // Every finite float is exactly representable as a double, so 0.1f comes back from load()
        // as the same float.
        sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Text));
        sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return stepOnce(upsert);
}

// The first row that fails ends the loop, and its code is returned.
int PrefsDatabase::writeAll() {
    for (const auto& [key, value] : values_)
        if (const int rc = write(key, value); rc != SQLITE_OK) return rc;
    return SQLITE_OK;
}

void PrefsDatabase::persist(std::string_view key, const Value& value) {
    // Nothing is attempted or recorded for an unwritable file, so unsavedCount() does not grow in
    // that state.
    if (!keeper_.writable()) return;
    if (keeper_.save([&] { return write(key, value); })) {
        // A save that gets through also covers earlier failures: if "a" failed and "b" now
        // succeeds, the set becomes empty, not just free of "b".
        unsaved_.clear();
    } else if (auto u = unsaved_.find(key); u == unsaved_.end()) {
        unsaved_.emplace(key);
    }
}

void PrefsDatabase::persistTogether(std::span<const ValueMap::value_type* const> entries) {
    if (!keeper_.writable()) return;
    const bool saved = keeper_.saveTogether([&] {
        for (const ValueMap::value_type* entry : entries)
            if (const int rc = write(entry->first, entry->second); rc != SQLITE_OK) return rc;
        return SQLITE_OK;
    });
    if (saved) {
        unsaved_.clear();
        return;
    }
    // Every entry is marked, even one whose row was written before the failure, because the
    // transaction keeps none of them: if the second of three fails, all three are unsaved.
    for (const ValueMap::value_type* entry : entries)
        if (unsaved_.find(entry->first) == unsaved_.end()) unsaved_.emplace(entry->first);
}

void PrefsDatabase::flushUnsaved() {
    keeper_.flush();
    // The keys are forgotten only once the keeper reports that the file has caught up.
    if (!keeper_.behindMemory()) unsaved_.clear();
}

// ---------------------------------------------------------------------------------------------

PrefsStore::PrefsStore() = default;

// db_ is declared after values_ and so is destroyed first, while the map it refers to still
// exists. Keep that order of fields.
PrefsStore::~PrefsStore() {
    std::lock_guard lock(mutex_);
    if (db_) db_->flushUnsaved();
}

std::uint64_t PrefsStore::changeCount() { return g_changes.load(); }

std::unique_ptr<PrefsStore> PrefsStore::open(const fs::path& file) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->file_ = file;
    // The database keeps a reference to this map, which stays valid because the store is on the
    // heap and cannot be copied.
    store->db_ = std::make_unique<PrefsDatabase>(file, store->values_);
    store->db_->start();
    noteChange();  // a new store, perhaps where a gone one was
    return store;
}

// db_ stays null, which the other methods take to mean that there is no file.
std::unique_ptr<PrefsStore> PrefsStore::inMemory() {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    noteChange();
    return store;
}

bool PrefsStore::savesToFile() const {
    std::lock_guard lock(mutex_);
    return db_ && db_->writable();
}

bool PrefsStore::lostItsFile() const {
    std::lock_guard lock(mutex_);
    return db_ && db_->startedOverDamage();
}

std::uint64_t PrefsStore::commitCount() const {
    std::lock_guard lock(mutex_);
    return db_ ? db_->commits() : 0;
}

std::size_t PrefsStore::unsavedCount() const {
    std::lock_guard lock(mutex_);
    return db_ ? db_->unsavedCount() : 0;
}

// No conversion between types: with float 2.0 held, getInt(key, 5) returns 5, just as for a
// missing key.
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

// Returns a copy made under the lock, so a later write from another thread cannot change or free
// the caller's text.
std::string PrefsStore::getString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return std::string(defaultValue);
}

void PrefsStore::setInt(std::string_view key, int value) { change(key, value); }
void PrefsStore::setFloat(std::string_view key, float value) { change(key, value); }
void PrefsStore::setString(std::string_view key, std::string_view value) { change(key, std::string(value)); }

// The lock is held through the save, so rows reach the file in the order the map changed; readers
// wait meanwhile.
void PrefsStore::change(std::string_view key, const Value& value) {
    std::lock_guard lock(mutex_);
    ValueMap::value_type* entry = assign(key, value);
    if (!entry) return;
    noteChange();  // after the value is there: a reader takes the count before the value
    if (db_) db_->persist(entry->first, entry->second);
}

void PrefsStore::commit(const PrefsBatch& batch) {
    std::lock_guard lock(mutex_);
    // Entries, not iterators: a key new to the map may rehash it, and only entries stay put.
    std::vector<const ValueMap::value_type*> changed;
    for (const auto& [key, value] : batch.changes_) {
        const ValueMap::value_type* entry = assign(key, value);
        // A key set twice is listed once. With 3 held, a batch setting 5 and then 7 changes the
        // same entry twice, and the single row written holds 7, since the entry is read only when
        // saving.
        if (entry && std::find(changed.begin(), changed.end(), entry) == changed.end()) changed.push_back(entry);
    }
    if (changed.empty()) return;
    // One rise for the whole batch, after its last value is in the map.
    noteChange();
    if (db_) db_->persistTogether(changed);
}

// The caller must hold mutex_. A key not yet held always counts as a change, whatever default its
// readers pass.
PrefsStore::ValueMap::value_type* PrefsStore::assign(std::string_view key, const Value& value) {
    auto it = values_.find(key);
    if (it == values_.end()) return &*values_.emplace(std::string(key), value).first;
    if (sameValue(it->second, value)) return nullptr;
    it->second = value;
    return &*it;
}

// ---------------------------------------------------------------------------------------------

namespace {
// Made on first use (a ProcessWide is never destroyed, so it can serve code that runs while
// statics are torn down).
ProcessWide<std::unique_ptr<PrefsStore>> g_processStore{"engine::g_processStore"};
PrefsStore& processStore() {
    std::unique_ptr<PrefsStore>& store = g_processStore;
    if (!store) store = PrefsStore::inMemory();
    return *store;
}
}  // namespace

// Looked up at each call, so installing a store redirects the next access. Values set earlier in
// the fallback store stay there.
PrefsStore& Prefs::store() {
    PrefsStore* s = Locator<PrefsStore>::current();
    return s ? *s : processStore();
}

}  // namespace engine
