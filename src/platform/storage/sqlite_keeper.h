#pragma once
// The SQLite file behind a store (the preferences, the game services' scores): opening, checking,
// setting aside and saving, the same for every store. What a store holds, how it reads its tables
// and how it writes them stay with the store (store_contents.h).
//
// - start() opens or creates the file, checks it (quick_check, layout version, the store's
//   tables, by loading them into memory) and sets WAL and synchronous=FULL, so a save that
//   returned survives a killed process.
// - A damaged file (corrupt, not SQLite's, an SQLite file of something else, a folder in its
//   place, a file that cannot be read) is set aside as "<file>.corrupt-<YYYYmmdd-HHMMSS>" with its
//   -wal and -shm and one error line; the store starts empty in a fresh file.
// - A file written by a newer game, or one that can be read but not written (read-only file or
//   folder, no folder at all), is read and left as it is: the store goes on in memory.
// - saveTogether() saves several changes in one transaction, with the durability of one save:
//   the file takes all of them or none.
// - A save that fails costs one error line per kind of failure. The file is then behind memory,
//   and the next save that gets through (or flush()) writes everything held, in one transaction.
// - Damage a save runs into is handled the way that loses nothing: the file is set aside, and
//   everything held in memory, loaded or changed this run, is written into a fresh file.
//
// Not thread-safe: a store calls it under its own lock, or from one thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/storage/store_contents.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteKeeper {
public:
    // What a store lays down in its file and how its log lines name it.
    struct Layout {
        int version;                              // written as PRAGMA user_version
        const char* createTables;                 // SQL making the tables of a new file
        std::span<const char* const> statements;  // prepared once per connection, see statement()
        const char* logName;                      // starts every log line: "prefs"
        const char* whatIsKept;                   // "settings", as in "this run keeps settings in memory only"
        const char* freshStart;                   // what an opening that set a file aside goes on with
    };

    // `layout` and `contents` must outlive the keeper. Nothing is opened until start().
    SqliteKeeper(std::filesystem::path file, const Layout& layout, StoreContents& contents);
    ~SqliteKeeper();
    SqliteKeeper(const SqliteKeeper&) = delete;
    SqliteKeeper& operator=(const SqliteKeeper&) = delete;

    // Opens the file and loads it into the store (see above). Never throws.
    void start();

    // True while saves reach the file.
    bool writable() const { return ready_; }
    // Saves committed to the file so far (a catch-up of everything held counts as one).
    std::uint64_t commits() const { return commits_; }
    // The layout's statement `index`, prepared on the open file; null while not writable.
    sqlite3_stmt* statement(std::size_t index) const { return ready_ ? statements_[index] : nullptr; }

    // True when the file misses something held in memory (a save failed and none got through since).
    bool behindMemory() const { return behind_; }
    // True when start() found the file damaged and began with nothing of it: what the store held
    // is lost, unless another store kept a copy.
    bool startedOverDamage() const { return startedOverDamage_; }

    // Saves one change: `writeChange()` binds and steps the statements for it and gives the SQLite
    // result. While the file is behind memory everything held is written instead. True when the
    // file holds everything held afterwards; false (logged) when the change lives in memory only.
    template <typename WriteChange>
    bool save(WriteChange&& writeChange) {
        if (!ready_) {
            behind_ = true;
            return false;
        }
        return finishSave(behind_ ? writeEverything() : writeChange());
    }
    // save() for changes that belong together: `writeChanges()` steps the statements of all of
    // them, inside one transaction that commits only when every one of them went through.
    template <typename WriteChanges>
    bool saveTogether(WriteChanges&& writeChanges) {
        return save([&] { return inTransaction(writeChanges); });
    }
    // Writes everything held if the file is behind: the last chance before the store goes away.
    void flush();

private:
    enum class Outcome { Ready, Damaged, CannotWrite, Newer };
    enum class Keep { Nothing, Values };

    Outcome tryOpen(std::string& reason, Keep keep);
    int load(sqlite3* db);
    int writeEverything();
    // BEGIN IMMEDIATE, `body`, COMMIT; rolled back when any step fails.
    int inTransaction(const std::function<int()>& body);
    bool finishSave(int rc);
    void setAsideAndRestart(const std::string& reason, Keep keep);
    void goInMemory(const std::string& reason);
    void loadReadOnly();
    void reportWriteFailure(int rc);
    std::string describe(int rc) const;
    std::string prefix() const;
    void close();

    std::filesystem::path file_;
    const Layout& layout_;
    StoreContents& contents_;
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
    bool ready_ = false;
    bool behind_ = false;           // the file misses something held in memory
    bool startedOverDamage_ = false;
    std::uint64_t commits_ = 0;
    std::set<int> loggedFailures_;  // primary SQLite result codes already logged
};

}  // namespace engine
