/*
 * Puts a SQLite VFS in front of the default one and makes its writes, truncates and syncs return
 * I/O errors on demand. Opening a file sets up a small header whose method table leads to the shim
 * functions, which pass each call to the real file stored behind it; the three writing calls ask
 * refuse() first. The armed flag, the counters and the real VFS are globals shared by those plain
 * functions, so one disk at a time is the rule. Build it before opening a database, and close the
 * database before it goes.
 */
#include "support/failing_disk.h"

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

namespace testing_support {

namespace failing_disk_detail {

// Not null marks a disk as in place, and the constructor throws on it.
sqlite3_vfs* g_real = nullptr;
std::atomic<bool> g_armed{false};
std::atomic<std::uint64_t> g_failFrom{0};
std::atomic<std::uint64_t> g_calls{0};
std::atomic<std::uint64_t> g_refusals{0};

// True when this writing call is to fail.
bool refuse() {
    // fetch_add gives the old value, so the added 1 numbers calls from 1: after failFrom(3), calls
    // 1 and 2 pass and 3 onwards fail. Calls are counted while disarmed too, so a healthy run
    // after heal() tells how many failure points a test can step through.
    const std::uint64_t n = g_calls.fetch_add(1) + 1;
    if (!g_armed.load() || n < g_failFrom.load()) return false;
    g_refusals.fetch_add(1);
    return true;
}

// Our file, with the real VFS's file right behind it in the same allocation.
struct ShimFile {
    // Must stay the first member: SQLite hands back a sqlite3_file pointer, and shim() casts it
    // straight to ShimFile.
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
ShimFile* shim(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f); }
const sqlite3_io_methods* realMethods(sqlite3_file* f) { return shim(f)->real()->pMethods; }

int shimClose(sqlite3_file* f) { return realMethods(f)->xClose(shim(f)->real()); }
int shimRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    return realMethods(f)->xRead(shim(f)->real(), buf, amount, offset);
}
int shimWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    // Refused before the real file is touched, so a failed write leaves no partial data behind.
    if (refuse()) return SQLITE_IOERR_WRITE;
    return realMethods(f)->xWrite(shim(f)->real(), buf, amount, offset);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (refuse()) return SQLITE_IOERR_TRUNCATE;
    return realMethods(f)->xTruncate(shim(f)->real(), size);
}
int shimSync(sqlite3_file* f, int flags) {
    if (refuse()) return SQLITE_IOERR_FSYNC;
    return realMethods(f)->xSync(shim(f)->real(), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) { return realMethods(f)->xFileSize(shim(f)->real(), size); }
int shimLock(sqlite3_file* f, int level) { return realMethods(f)->xLock(shim(f)->real(), level); }
int shimUnlock(sqlite3_file* f, int level) { return realMethods(f)->xUnlock(shim(f)->real(), level); }
int shimCheckReservedLock(sqlite3_file* f, int* out) {
    return realMethods(f)->xCheckReservedLock(shim(f)->real(), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg) { return realMethods(f)->xFileControl(shim(f)->real(), op, arg); }
int shimSectorSize(sqlite3_file* f) { return realMethods(f)->xSectorSize(shim(f)->real()); }
int shimDeviceCharacteristics(sqlite3_file* f) { return realMethods(f)->xDeviceCharacteristics(shim(f)->real()); }
int shimShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return realMethods(f)->xShmMap(shim(f)->real(), region, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realMethods(f)->xShmLock(shim(f)->real(), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) { realMethods(f)->xShmBarrier(shim(f)->real()); }
int shimShmUnmap(sqlite3_file* f, int deleteFlag) { return realMethods(f)->xShmUnmap(shim(f)->real(), deleteFlag); }
int shimFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return realMethods(f)->xFetch(shim(f)->real(), offset, amount, out);
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return realMethods(f)->xUnfetch(shim(f)->real(), offset, p);
}

// Version 3, as the unix VFS's own: WAL needs the shared-memory calls, and memory-mapped reads
// the fetch calls. A real file of an older version gets none of them from the shim either.
const sqlite3_io_methods kShimMethods = {
    3, shimClose, shimRead, shimWrite, shimTruncate, shimSync, shimFileSize, shimLock, shimUnlock,
    shimCheckReservedLock, shimFileControl, shimSectorSize, shimDeviceCharacteristics, shimShmMap, shimShmLock,
    shimShmBarrier, shimShmUnmap, shimFetch, shimUnfetch};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    ShimFile* s = shim(f);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. It therefore starts
    // null and is set only if the real open set its own, since shimClose goes through that one.
    s->base.pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, name, s->real(), flags, outFlags);
    if (s->real()->pMethods) s->base.pMethods = &kShimMethods;
    return rc;
}

// Everything but opening a file is the real VFS's own.
sqlite3_vfs makeShim(sqlite3_vfs* real) {
    sqlite3_vfs vfs = *real;
    // SQLite allocates this many bytes per open file. With an 8-byte header and a real size of 120
    // it is 128, and real() points at byte 8.
    vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
    vfs.zName = "skyrig-failing-disk";
    vfs.pNext = nullptr;
    vfs.xOpen = shimOpen;
    // The real VFS is passed itself as the first argument, not the shim SQLite called. The lambdas
    // capture nothing, which lets them convert to C function pointers.
    vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); };
    vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
        return g_real->xAccess(g_real, name, flags, out);
    };
    vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
        return g_real->xFullPathname(g_real, name, n, out);
    };
    vfs.xDlOpen = nullptr;
    vfs.xDlError = nullptr;
    vfs.xDlSym = nullptr;
    vfs.xDlClose = nullptr;
    vfs.xRandomness = [](sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); };
    vfs.xSleep = [](sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); };
    vfs.xCurrentTime = [](sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); };
    vfs.xGetLastError = [](sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); };
    vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); };
    vfs.xSetSystemCall = nullptr;
    vfs.xGetSystemCall = nullptr;
    vfs.xNextSystemCall = nullptr;
    return vfs;
}

// SQLite keeps a pointer to a registered VFS and does not copy it, so this needs static storage.
sqlite3_vfs g_shim{};

}  // namespace failing_disk_detail

using namespace failing_disk_detail;

// The default is looked up before the shim is registered; afterwards the same lookup would return
// the shim.
FailingDisk::FailingDisk() : previousDefault_(sqlite3_vfs_find(nullptr)) {
    if (!previousDefault_ || g_real) throw std::logic_error("FailingDisk: no default VFS, or one disk already");
    g_real = previousDefault_;
    g_shim = makeShim(g_real);
    // The state is global, so an earlier disk may have left it armed.
    heal();
    if (sqlite3_vfs_register(&g_shim, 1) != SQLITE_OK) throw std::runtime_error("FailingDisk: cannot register");
}

FailingDisk::~FailingDisk() {
    sqlite3_vfs_unregister(&g_shim);
    sqlite3_vfs_register(previousDefault_, 1);  // the default again, not whichever SQLite picks
    // Allows another FailingDisk to be made later.
    g_real = nullptr;
}

void FailingDisk::failFrom(std::uint64_t nth) {
    g_calls = 0;
    g_refusals = 0;
    g_failFrom = nth;
    // Armed last, once the counters and threshold are in place, so no call is judged against old
    // numbers. An nth of 0 acts like 1, because the first call already has number 1.
    g_armed = true;
}

void FailingDisk::heal() {
    // The refusal count is left alone, so a test can heal the disk and still read how many calls
    // failed.
    g_armed = false;
    g_calls = 0;
}

std::uint64_t FailingDisk::writingCalls() const { return g_calls.load(); }
std::uint64_t FailingDisk::refusals() const { return g_refusals.load(); }

}  // namespace testing_support
