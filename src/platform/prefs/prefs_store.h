#pragma once
// The preferences store: integers, floats and texts by key, kept in memory and mirrored in an
// SQLite file in the player's data folder.
//
// - Reads come from memory and see every earlier write at once.
// - A write that changes a value is committed to the file before it returns (WAL journal,
//   synchronous=FULL), so a process killed at any moment keeps every write that returned.
// - A batch (PrefsBatch, commit()) changes several keys as one write: one transaction, with the
//   same durability, so the file holds all of its changes or none of them, whatever ends the
//   process or fails on the disk. Money and what it buys change together, or not at all.
// - A write of the value already held does nothing: no I/O at all.
// - A damaged file is set aside as "<file>.corrupt-<YYYYmmdd-HHMMSS>" with one error line, and the
//   store starts from defaults in a fresh file. Damage found by a write mid-run sets the file
//   aside too, and every value held (loaded or written this run) goes into the fresh file.
// - A file that cannot be written (read-only folder, full disk) costs one error line per kind of
//   failure; the values stay in memory and are saved again at the next write that gets through.
// The file's keeping is SqliteKeeper's (platform/storage); this class holds the values.
//
// Each key holds one value of one type; reading it as another type gives the caller's default.
// Every member may be called from any thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

static_assert(sizeof(int) == 4, "prefs integers are 32-bit");

// The name of the preferences file inside the data folder (platform/storage/data_folder.h).
inline constexpr const char* kPrefsFileName = "prefs.sqlite";

// The preferences file in `dataFolder`.
inline std::filesystem::path prefsFileIn(const std::filesystem::path& dataFolder) {
    return dataFolder / kPrefsFileName;
}

class PrefsDatabase;  // the file behind a store, private to prefs_store.cpp

// One value of the store: each key holds one of these.
using PrefsValue = std::variant<int, float, std::string>;

// Changes that belong together, written by PrefsStore::commit as one: a purchase's price with the
// aircraft it buys, a game's coins with its best score. A key set twice keeps the later value.
class PrefsBatch {
public:
    PrefsBatch& setInt(std::string_view key, int value) { return add(key, value); }
    PrefsBatch& setFloat(std::string_view key, float value) { return add(key, value); }
    PrefsBatch& setString(std::string_view key, std::string_view value) { return add(key, std::string(value)); }
    bool empty() const { return changes_.empty(); }

private:
    friend class PrefsStore;
    PrefsBatch& add(std::string_view key, PrefsValue value) {
        changes_.emplace_back(std::string(key), std::move(value));
        return *this;
    }
    std::vector<std::pair<std::string, PrefsValue>> changes_;  // in the order they were set
};

class PrefsStore {
public:
    // The layout version written in the file (PRAGMA user_version).
    static constexpr int kSchemaVersion = 1;

    // A store backed by the SQLite file at `file`, created if missing. Never throws for a bad
    // file or folder: it logs and goes on in memory (see above).
    static std::unique_ptr<PrefsStore> open(const std::filesystem::path& file);
    // A store with no file: values last as long as the store.
    static std::unique_ptr<PrefsStore> inMemory();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int getInt(std::string_view key, int defaultValue) const;
    void setInt(std::string_view key, int value);
    float getFloat(std::string_view key, float defaultValue) const;
    void setFloat(std::string_view key, float value);
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    void setString(std::string_view key, std::string_view value);
    // Every change of `batch` at once: readers see all of them when it returns, and the file
    // holds all or none (one transaction). Changes to the value already held cost nothing; a
    // batch that changes nothing does no I/O. A failed save keeps the changes in memory, as a
    // failed single write does, and the next save that gets through writes them all together.
    void commit(const PrefsBatch& batch);

    // The file given to open(); empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }
    // True while writes reach the file: false for an in-memory store, and for a store whose
    // file could not be opened for writing.
    bool savesToFile() const;
    // True when opening found the file damaged, set it aside and started from defaults: what
    // it held is lost unless the game kept a copy elsewhere.
    bool lostItsFile() const;
    // How many writes this store has committed to its file so far.
    std::uint64_t commitCount() const;
    // Goes up at every change of a value held in memory by any store of the process, and when
    // a store is made: a reader that sees the same count as at its last read, from the same
    // store, would read the same values (count first, then the values).
    static std::uint64_t changeCount();
    // Keys whose latest value is in memory only because saving it failed.
    std::size_t unsavedCount() const;

private:
    using Value = PrefsValue;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    friend class PrefsDatabase;
    PrefsStore();
    // Stores the value in memory when it differs from the one held: the entry changed, or null.
    ValueMap::value_type* assign(std::string_view key, const Value& value);
    // Stores the value and saves it when it differs from the one held.
    void change(std::string_view key, const Value& value);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    ValueMap values_;
    std::unique_ptr<PrefsDatabase> db_;
};

// The store the game reads and writes everywhere. The application installs the real one
// (Installed<PrefsStore>, locator.h); tests install their own. With none installed, a
// process-wide in-memory store serves.
class Prefs {
public:
    static PrefsStore& store();

    static int getInt(std::string_view key, int defaultValue) { return store().getInt(key, defaultValue); }
    static void setInt(std::string_view key, int value) { store().setInt(key, value); }
    static float getFloat(std::string_view key, float defaultValue) { return store().getFloat(key, defaultValue); }
    static void setFloat(std::string_view key, float value) { store().setFloat(key, value); }
    static std::string getString(std::string_view key, std::string_view defaultValue) {
        return store().getString(key, defaultValue);
    }
    static void setString(std::string_view key, std::string_view value) { store().setString(key, value); }
    static void commit(const PrefsBatch& batch) { store().commit(batch); }
};

}  // namespace engine
