// A disk under one file of the game, for the ledger sweep (scripts/ledger-sweep.py), put in front
// of the C library with LD_PRELOAD. It watches the files whose path starts with
// $SKYRIG_SHIM_FILE (the preferences file, its -wal and -journal) and counts their syncs: each
// commit ends in one, so the N-th sync is the N-th point where a write became durable.
//   SKYRIG_SHIM_KILL_AT=N    the process is killed (SIGKILL) as soon as the N-th sync returned
//   SKYRIG_SHIM_FAIL_FROM=N  once N-1 syncs went through, every write, truncation and sync of
//                            the watched files fails with ENOSPC, as on a full disk, so the N-th
//                            commit and all after it fail
//   SKYRIG_SHIM_COUNT=PATH   the number of syncs is written there as the process ends
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

enum { kMaxFds = 65536 };
static unsigned char watched[kMaxFds];
static const char* watchedPrefix;
static size_t watchedLength;
static long killAt, failFrom;
static long syncs;

static void setUp(void) __attribute__((constructor));
static void setUp(void) {
    watchedPrefix = getenv("SKYRIG_SHIM_FILE");
    watchedLength = watchedPrefix ? strlen(watchedPrefix) : 0;
    const char* k = getenv("SKYRIG_SHIM_KILL_AT");
    const char* f = getenv("SKYRIG_SHIM_FAIL_FROM");
    killAt = k ? atol(k) : 0;
    failFrom = f ? atol(f) : 0;
}

static void tellCount(void) __attribute__((destructor));
static void tellCount(void) {
    const char* path = getenv("SKYRIG_SHIM_COUNT");
    if (!path) return;
    FILE* out = fopen(path, "w");
    if (!out) return;
    fprintf(out, "%ld\n", syncs);
    fclose(out);
}

static void* real(const char* name) { return dlsym(RTLD_NEXT, name); }

static int isWatched(int fd) { return fd >= 0 && fd < kMaxFds && watched[fd]; }
static int diskIsFull(void) { return failFrom > 0 && syncs >= failFrom - 1; }

static int opened(int fd, const char* path) {
    if (fd >= 0 && fd < kMaxFds)
        watched[fd] = watchedPrefix && path && strncmp(path, watchedPrefix, watchedLength) == 0;
    return fd;
}

static mode_t modeOf(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

#define OPEN_LIKE(name)                                                             \
    int name(const char* path, int flags, ...) {                                    \
        va_list args;                                                               \
        va_start(args, flags);                                                      \
        mode_t mode = modeOf(flags, args);                                          \
        va_end(args);                                                               \
        int (*f)(const char*, int, ...) = (int (*)(const char*, int, ...))real(#name); \
        return opened(f(path, flags, mode), path);                                  \
    }
OPEN_LIKE(open)
OPEN_LIKE(open64)

#define OPENAT_LIKE(name)                                                                      \
    int name(int dir, const char* path, int flags, ...) {                                      \
        va_list args;                                                                          \
        va_start(args, flags);                                                                 \
        mode_t mode = modeOf(flags, args);                                                     \
        va_end(args);                                                                          \
        int (*f)(int, const char*, int, ...) = (int (*)(int, const char*, int, ...))real(#name); \
        return opened(f(dir, path, flags, mode), path);                                        \
    }
OPENAT_LIKE(openat)
OPENAT_LIKE(openat64)

int close(int fd) {
    if (fd >= 0 && fd < kMaxFds) watched[fd] = 0;
    int (*f)(int) = (int (*)(int))real("close");
    return f(fd);
}

#define REFUSED_WHEN_FULL(fd)                  \
    if (isWatched(fd) && diskIsFull()) {       \
        errno = ENOSPC;                        \
        return -1;                             \
    }

ssize_t write(int fd, const void* buf, size_t n) {
    REFUSED_WHEN_FULL(fd)
    ssize_t (*f)(int, const void*, size_t) = (ssize_t (*)(int, const void*, size_t))real("write");
    return f(fd, buf, n);
}

#define PWRITE_LIKE(name, off_type)                                                               \
    ssize_t name(int fd, const void* buf, size_t n, off_type offset) {                            \
        REFUSED_WHEN_FULL(fd)                                                                     \
        ssize_t (*f)(int, const void*, size_t, off_type) =                                        \
            (ssize_t (*)(int, const void*, size_t, off_type))real(#name);                         \
        return f(fd, buf, n, offset);                                                             \
    }
PWRITE_LIKE(pwrite, off_t)
PWRITE_LIKE(pwrite64, off64_t)

#define TRUNCATE_LIKE(name, off_type)                                            \
    int name(int fd, off_type length) {                                          \
        REFUSED_WHEN_FULL(fd)                                                    \
        int (*f)(int, off_type) = (int (*)(int, off_type))real(#name);           \
        return f(fd, length);                                                    \
    }
TRUNCATE_LIKE(ftruncate, off_t)
TRUNCATE_LIKE(ftruncate64, off64_t)

#define SYNC_LIKE(name)                                                     \
    int name(int fd) {                                                      \
        REFUSED_WHEN_FULL(fd)                                               \
        int (*f)(int) = (int (*)(int))real(#name);                          \
        int rc = f(fd);                                                     \
        if (rc == 0 && isWatched(fd) && ++syncs == killAt) kill(getpid(), SIGKILL); \
        return rc;                                                          \
    }
SYNC_LIKE(fsync)
SYNC_LIKE(fdatasync)
