#pragma once
// What a store built on SqliteKeeper (sqlite_keeper.h) does itself: it holds the values, reads
// its own tables and writes its own rows. The keeper decides when.
struct sqlite3;

namespace engine {

// What the keeper asks of the store it keeps the file for.
class StoreContents {
public:
    virtual ~StoreContents() = default;
    // Reads the store's tables from `db` into memory. Rows it cannot use are counted in `skipped`.
    // A result other than SQLITE_OK means the tables are not the store's (SQLITE_ERROR: no such
    // table or column) or could not be read; the keeper then clears what was loaded.
    virtual int load(sqlite3* db, int& skipped) = 0;
    // Forgets every value held.
    virtual void clear() = 0;
    // Writes every value held with the keeper's statements (the keeper wraps it in a transaction).
    virtual int writeAll() = 0;

protected:
    StoreContents() = default;
    StoreContents(const StoreContents&) = default;
    StoreContents& operator=(const StoreContents&) = default;
};

}  // namespace engine
