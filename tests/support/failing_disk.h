#pragma once
// A disk that fails on cue, under a real SQLite: a shim over the default VFS, made the default for
// as long as it lives, that forwards every call and fails the writing ones (write, truncate,
// sync) from the N-th one on after it is armed, as a full or dying disk would. Every file SQLite
// opens goes through it: the database, its -wal, its journal.
#include <cstdint>

struct sqlite3_vfs;

namespace testing_support {

class FailingDisk {
public:
    FailingDisk();
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // From now on the writing call numbered `nth` (1: the next one) and every one after it fail.
    void failFrom(std::uint64_t nth);
    // Every call goes through again.
    void heal();
    // Writing calls made since the last failFrom() or heal(), failed ones included.
    std::uint64_t writingCalls() const;
    // Writing calls refused since the last failFrom().
    std::uint64_t refusals() const;

private:
    sqlite3_vfs* previousDefault_;
};

}  // namespace testing_support
