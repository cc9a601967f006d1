// The preferences store on a bad file or a bad folder: a damaged file is set aside with one
// error line and play starts from defaults in a fresh file; a file that cannot be written costs
// one error line and the values live on in memory.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <random>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "prefs_test_util.h"
#include "support/permission_overrides.h"
#include "support/sqlite_files.h"

namespace {
namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PrefsStore;
using prefs_test::asideFiles;
using prefs_test::readBytes;
using prefs_test::TempDir;
using prefs_test::writeBytes;
using testing_support::damagePagesUnderAnOpenStore;
using testing_support::runSql;

// Only Error level counts here, so the warning that an empty file causes stays out of the "one
// error line" counts.
std::vector<std::string> errorLines(const LogCapture& capture) { return capture.textsAt(LogLevel::Error); }

// The suffix goes after the whole file name, extension included, as SQLite names its side files:
// prefs.sqlite gives prefs.sqlite-wal.
fs::path sidecar(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }

// A real store file holding enough values to span several pages.
void writeHealthyFile(const fs::path& file) {
    // The store closes when this function returns, so callers that edit the bytes afterwards work
    // on a file nobody holds open.
    auto store = PrefsStore::open(file);
    store->setInt("coins", 777);
    // The value can be worked out from the key's number, so a test can check an entry without a
    // stored list: entry0 is forty 'a', entry27 forty 'b', and entry299 forty 'n' because 299 % 26
    // is 13.
    for (int i = 0; i < 300; ++i) store->setString("entry" + std::to_string(i), std::string(40, 'a' + i % 26));
}

// One way to spoil the store file. `make` gets a path inside a new temporary folder where nothing
// exists yet, and leaves there whatever the store is then opened on.
struct DamageCase {
    const char* name;
    // googletest finds this by argument lookup and prints the case's name in its messages instead
    // of the raw bytes of the struct.
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
    // Returns void because the ASSERT macros used inside some of the cases compile only in a
    // function that returns nothing.
    std::function<void(const fs::path& file)> make;
    bool setAside;  // false where nothing needs moving
};

// Used by the TEST_P below. The plain TESTs that share its name do not derive from it and make
// their own TempDir; the "Files/" prefix of the instantiation keeps the two suites apart for
// googletest.
class PrefsDamagedFileTest : public ::testing::TestWithParam<DamageCase> {
protected:
    // Must stay above file_: members are initialised in the order they are declared, and file_ is
    // built from this one.
    TempDir dir_;
    fs::path file_ = dir_ / "prefs.sqlite";
};

TEST_P(PrefsDamagedFileTest, SetsTheFileAsideAndStartsFreshFromDefaults) {
    const DamageCase& c = GetParam();
    c.make(file_);
    // Everything to compare with later is read before the store opens, since opening moves the
    // file away. A directory has no bytes to read, so for that case the comparison is skipped.
    const bool wasFile = fs::is_regular_file(file_);
    const std::string original = wasFile ? readBytes(file_) : "";
    const bool hadWal = fs::exists(sidecar(file_, "-wal"));
    const std::string originalWal = hadWal ? readBytes(sidecar(file_, "-wal")) : "";

    {
        // This block ends the first store and its capture together: the file is closed before it
        // is opened again below, and the second capture starts without the error line expected
        // here.
        LogCapture capture;
        std::unique_ptr<PrefsStore> store;
        ASSERT_NO_THROW(store = PrefsStore::open(file_));
        const auto errors = errorLines(capture);
        const auto aside = asideFiles(dir_.path());
        if (c.setAside) {
            ASSERT_EQ(errors.size(), 1u);
            ASSERT_EQ(aside.size(), 1u);
            // The line has to name the path the file really went to, so that a player can find it
            // from the log.
            EXPECT_NE(errors[0].find("set it aside as " + aside[0].string()), std::string::npos) << errors[0];
            if (wasFile) {
                // Comparing inside EXPECT_TRUE keeps kilobytes of binary data out of the output
                // when the contents differ, which EXPECT_EQ would print.
                EXPECT_TRUE(readBytes(aside[0]) == original) << "the damaged file must be kept as it was";
            }
            if (hadWal) {
                // The -wal has to carry the new name of its database plus the suffix, because
                // SQLite looks for it under exactly that name.
                EXPECT_TRUE(readBytes(sidecar(aside[0], "-wal")) == originalWal) << "its -wal goes with it";
            }
        } else {  // the empty file: a new database, with one word about it
            // The streamed text is evaluated only when the check fails, so errors[0] is not
            // touched while the list is empty.
            EXPECT_TRUE(errors.empty()) << errors[0];
            EXPECT_TRUE(aside.empty());
            const auto warnings = capture.textsAt(engine::LogLevel::Warning);
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(file_.string() + " is empty"), std::string::npos) << warnings[0];
        }
        EXPECT_TRUE(store->savesToFile());
        // Several cases start from a healthy file with coins at 777 and entry1 filled, so getting
        // the defaults back shows that nothing of the damaged file was taken over.
        EXPECT_EQ(store->getInt("coins", 0), 0);
        EXPECT_EQ(store->getString("entry1", "none"), "none");
        store->setInt("coins", 42);
        store->setString("pilot", "ace");
        // One commit for each of the two writes; making the fresh file and its table is not
        // counted.
        EXPECT_EQ(store->commitCount(), 2u);
    }

    LogCapture capture;
    auto reopened = PrefsStore::open(file_);
    EXPECT_TRUE(errorLines(capture).empty());
    EXPECT_EQ(reopened->getInt("coins", 0), 42);
    EXPECT_EQ(reopened->getString("pilot", ""), "ace");
    // Still the number from the first opening: the fresh file must not be set aside in its turn.
    EXPECT_EQ(asideFiles(dir_.path()).size(), c.setAside ? 1u : 0u);
    EXPECT_EQ(prefs_test::integrityCheck(file_), "ok");
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsDamagedFileTest,
    ::testing::Values(
        DamageCase{"GarbageBytesWithAWal",
                   [](const fs::path& f) {
                       // The fixed seed gives the same bytes on every run, so a failure can be
                       // repeated.
                       std::mt19937 rng(7);
                       std::string bytes(8192, '\0');
                       for (char& b : bytes) b = static_cast<char>(rng());
                       writeBytes(f, bytes);
                       writeBytes(sidecar(f, "-wal"), bytes.substr(0, 1000));
                   },
                   true},
        DamageCase{"TruncatedDatabase",
                   [](const fs::path& f) {
                       writeHealthyFile(f);
                       // With a -wal left over, part of the data would sit outside the main file,
                       // and cutting that file would not be the damage this case means.
                       ASSERT_FALSE(fs::exists(sidecar(f, "-wal"))) << "closing should have checkpointed";
                       const auto size = fs::file_size(f);
                       ASSERT_GT(size, 3 * 4096u);
                       // The header at the front survives and still describes the full length. A
                       // file of 20480 bytes, for example, would keep 10240, which is two and a
                       // half pages.
                       fs::resize_file(f, size / 2);
                   },
                   true},
        DamageCase{"HeaderOverwritten",
                   [](const fs::path& f) {
                       writeHealthyFile(f);
                       std::string bytes = readBytes(f);
                       // The first 100 bytes are SQLite's database header. The pages after it stay
                       // intact, yet without the header the file is not recognised as a database.
                       for (std::size_t i = 0; i < 100; ++i) bytes[i] = static_cast<char>(0xA5);
                       writeBytes(f, bytes);
                   },
                   true},
        DamageCase{"PageOverwrittenInTheMiddle",
                   [](const fs::path& f) {
                       writeHealthyFile(f);
                       std::string bytes = readBytes(f);
                       ASSERT_GT(bytes.size(), 3 * 4096u);
                       // Overwrites the third page, bytes 8192 to 12287, and leaves the header and
                       // the first two pages alone. The cast keeps the low byte of i * 31, so the
                       // page begins 0, 31, 62. The length check above keeps the index inside the
                       // string.
                       for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 31);
                       writeBytes(f, bytes);
                   },
                   true},
        // Only the integrity check sees this one: reading the values never touches the freelist.
        DamageCase{"FreelistDamaged",
                   [](const fs::path& f) {
                       writeHealthyFile(f);
                       // The pattern matches entry1, entry10 to entry19 and entry100 to entry199,
                       // 111 rows in all: enough to empty whole pages, which SQLite then puts on
                       // its freelist.
                       runSql(f, "DELETE FROM prefs WHERE key LIKE 'entry1%'");
                       std::string bytes = readBytes(f);
                       // Goes through unsigned char because a plain char may be signed: a byte of
                       // 0x80 or more would turn negative and spoil the higher bits of the number
                       // put together below.
                       const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
                       // Bytes 32 to 35 of the SQLite header hold the number of the first freelist
                       // page, highest byte first. Zero means that no page is free, and page 1
                       // holds the header itself, hence the check for more than 1.
                       const std::size_t trunk = (byte(32) << 24) | (byte(33) << 16) | (byte(34) << 8) | byte(35);
                       ASSERT_GT(trunk, 1u) << "the delete should have freed pages";
                       // SQLite counts pages from 1, so page n starts at (n - 1) * 4096: for trunk
                       // 5 the bytes 16384 to 20479 are overwritten. This relies on a page size of
                       // 4096.
                       for (std::size_t i = (trunk - 1) * 4096; i < trunk * 4096; ++i) bytes[i] = '\xff';
                       writeBytes(f, bytes);
                   },
                   true},
        DamageCase{"TextFile", [](const fs::path& f) { writeBytes(f, "coins=500\nHighscore=12\n"); }, true},
        DamageCase{"SqliteFileOfSomethingElse",
                   [](const fs::path& f) { runSql(f, "CREATE TABLE scores(name TEXT, points INTEGER)"); }, true},
        DamageCase{"OurLayoutVersionWithoutOurTable",
                   [](const fs::path& f) { runSql(f, "PRAGMA user_version=1; CREATE TABLE other(a)"); }, true},
        DamageCase{"DirectoryInItsPlace",
                   [](const fs::path& f) {
                       fs::create_directory(f);
                       writeBytes(f / "inside.txt", "kept");
                   },
                   true},
        // SQLite creates a database file empty and writes its header with the first change, so
        // an empty file is a new database, not a damaged one: nothing to set aside.
        DamageCase{"EmptyFile", [](const fs::path& f) { writeBytes(f, ""); }, false}),
    prefs_test::CaseName());

TEST(PrefsDamagedFileTest, DirectorySetAsideKeepsItsContents) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    fs::create_directory(file);
    writeBytes(file / "inside.txt", "kept");
    LogCapture capture;
    auto store = PrefsStore::open(file);
    const auto aside = asideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0] / "inside.txt"), "kept");
    // The old path must be free again after the move, so that a real database file can take the
    // directory's place.
    EXPECT_TRUE(fs::is_regular_file(file));
}

TEST(PrefsDamagedFileTest, TwoDamagedFilesInOneSecondGetDistinctNames) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    LogCapture capture;
    for (int i = 0; i < 3; ++i) {
        // Each round writes a different text. Three different contents at the end prove that no
        // set-aside file replaced an earlier one, which a count of names alone would not show.
        writeBytes(file, "not a database " + std::to_string(i));
        // The returned store is a temporary and closes at the end of this statement, before the
        // next round writes to the same path.
        PrefsStore::open(file);
    }
    const auto aside = asideFiles(dir.path());
    ASSERT_EQ(aside.size(), 3u);  // within one second the later ones get -2, -3
    std::set<std::string> contents;
    for (const auto& a : aside) contents.insert(readBytes(a));
    EXPECT_EQ(contents.size(), 3u);
}

// Damage a write runs into mid-run loses nothing: the file is set aside and every value the store
// holds, read at the start or written since, goes into a fresh file at once.
TEST(PrefsDamagedFileTest, DamageFoundByAWriteSetsTheFileAsideAndSavesEveryValueAfresh) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    writeHealthyFile(file);

    LogCapture capture;
    auto store = PrefsStore::open(file);
    store->setInt("Highscore", 12);  // earned this run, before the damage
    damagePagesUnderAnOpenStore(file);
    store->setInt("coins", 800);

    const auto errors = errorLines(capture);
    const auto aside = asideFiles(dir.path());
    ASSERT_EQ(errors.size(), 1u);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(errors[0].find("set it aside as " + aside[0].string()), std::string::npos) << errors[0];
    EXPECT_TRUE(store->savesToFile());
    // The values were saved again inside the setInt call that met the damage; no later write was
    // needed.
    EXPECT_EQ(store->unsavedCount(), 0u);
    // These three values reached the store in different ways: coins by the very write that failed,
    // Highscore by an earlier write of this run, and entry299 from the file at opening.
    EXPECT_EQ(store->getInt("coins", 0), 800);
    EXPECT_EQ(store->getInt("Highscore", 0), 12);
    EXPECT_EQ(store->getString("entry299", ""), std::string(40, 'a' + 299 % 26));
    store->setString("pilot", "ace");  // the fresh file takes the writes after it too

    // Read while the store still has the file open: every value is in it before any closing.
    EXPECT_EQ(prefs_test::integrityCheck(file), "ok");
    auto reopened = PrefsStore::open(file);
    // The capture still holds the line about the damage, so a clean opening leaves the count at
    // one, not zero.
    EXPECT_EQ(errorLines(capture).size(), 1u) << "the fresh file opens cleanly";
    EXPECT_EQ(reopened->getInt("coins", 0), 800);
    EXPECT_EQ(reopened->getInt("Highscore", 0), 12);
    EXPECT_EQ(reopened->getString("pilot", ""), "ace");
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(reopened->getString("entry" + std::to_string(i), ""), std::string(40, 'a' + i % 26)) << i;
    EXPECT_EQ(asideFiles(dir.path()).size(), 1u);
}

TEST(PrefsNewerFileTest, FileOfANewerLayoutIsReadButNotChanged) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        auto store = PrefsStore::open(file);
        store->setInt("coins", 90);
    }
    // The store's own layout is version 1, so 2 stands for a file from a later one. The bytes to
    // compare with are read after this change, since it alters the file too.
    runSql(file, "PRAGMA user_version=2");
    const std::string before = readBytes(file);

    LogCapture capture;
    auto store = PrefsStore::open(file);
    EXPECT_EQ(store->getInt("coins", 0), 90);
    EXPECT_FALSE(store->savesToFile());
    store->setInt("coins", 91);
    EXPECT_EQ(store->getInt("coins", 0), 91);
    const auto errors = errorLines(capture);
    // Counted after both the opening and the refused write, so the two together may log one line.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("newer version"), std::string::npos) << errors[0];
    // Closing is when unsaved values get their last try, so the file is compared only after it;
    // otherwise a write made while closing would go unnoticed.
    store.reset();
    EXPECT_TRUE(readBytes(file) == before) << "a newer file must be left as it was";
    EXPECT_TRUE(asideFiles(dir.path()).empty());
}

// --- Folders and files that refuse writes -----------------------------------------------------

using testing_support::dropPermissionOverrides;

// True when this process really cannot create a file in `folder`.
bool folderRefusesWrites(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    // Really tries to create a file instead of reading the mode bits, because a process with
    // root's overrides can write whatever the bits say. A probe that does get created is removed
    // again.
    const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
}

// One mix of file and folder rights with what should follow from it. The cases below fill it by
// position, so the order of the two flags at the end matters.
struct RefusalCase {
    const char* name;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
    bool fileExists;
    // Applied only when fileExists is true; ReadOnlyFolderNoFileYet passes a value that has no
    // effect.
    fs::perms fileMode;
    fs::perms folderMode;
    bool expectOldValues;  // the file's values are read
    bool expectSetAside;   // an unreadable file is set aside and a fresh one made
};

class PrefsRefusedWritesTest : public ::testing::TestWithParam<RefusalCase> {
protected:
    TempDir dir_;
    // A folder below the temporary one, so that its rights can be taken away without touching
    // those of dir_. The test creates it, not the fixture.
    fs::path folder_ = dir_ / "data";
    fs::path file_ = folder_ / "prefs.sqlite";
};

constexpr auto kRw = fs::perms::owner_read | fs::perms::owner_write;
constexpr auto kR = fs::perms::owner_read;
constexpr auto kRwx = fs::perms::owner_all;
// On a folder this lets files be found and opened but none be created, renamed or removed. That
// stops saving even to a writable file, since SQLite also has to create files beside the database.
constexpr auto kRx = fs::perms::owner_read | fs::perms::owner_exec;

TEST_P(PrefsRefusedWritesTest, GameGoesOnInMemoryWithOneErrorLine) {
    const RefusalCase& c = GetParam();
    fs::create_directory(folder_);
    if (c.fileExists) {
        auto store = PrefsStore::open(file_);
        store->setInt("coins", 120);
        store->setString("pilot", "ace");
    }
    // Read before the rights change: after that, the file of the UnreadableFile case might not be
    // readable here either.
    const std::string before = c.fileExists ? readBytes(file_) : "";
    if (c.fileExists) fs::permissions(file_, c.fileMode);
    fs::permissions(folder_, c.folderMode);

    // The rights are given up in a child process, so the test process keeps its own for the checks
    // and the clean-up. googletest failures in a child would not reach the parent, so the checks
    // come back as text: empty for success, "SKIP" in front for a skip, otherwise what went wrong.
    const auto child = prefs_test::runInChild([&]() -> std::string {
        if (!dropPermissionOverrides()) return "SKIP: cannot give up the permission overrides";
        if (c.folderMode == kRx && !folderRefusesWrites(folder_)) return "SKIP: the folder still takes writes";
        prefs_test::Checks checks;
        LogCapture capture;
        auto store = PrefsStore::open(file_);
        checks.check(errorLines(capture).size() == 1, "opening should log one error line");
        checks.check(store->getInt("coins", 0) == (c.expectOldValues ? 120 : 0), "coins as opened");
        for (int i = 1; i <= 20; ++i) {
            store->setInt("coins", 1000 + i);
            checks.check(store->getInt("coins", 0) == 1000 + i, "a write must be read back at once");
        }
        store->setString("pilot", "new");
        checks.check(store->getString("pilot", "") == "new", "texts too");
        // Still the one line from the opening, after 21 writes.
        checks.check(errorLines(capture).size() == 1, "writes must not log again");
        // Saving works only where a fresh file could be made, so this flag has the same expected
        // value as expectSetAside.
        checks.check(store->savesToFile() == c.expectSetAside, "savesToFile");
        if (!c.expectSetAside) {
            for (const auto& line : errorLines(capture)) {
                checks.check(line.find("cannot save to " + file_.string()) != std::string::npos, "error says: " + line);
                // What is in the way, in the system's words: not SQLite's stale errno.
                checks.check(line.find("not writable (Permission denied)") != std::string::npos,
                             "error names the cause: " + line);
                checks.check(line.find("No such file") == std::string::npos, "error misleads: " + line);
            }
        }
        return checks.report();
    });
    ASSERT_TRUE(child.exited);
    ASSERT_EQ(child.exitCode, 0);
    // rfind with position 0 can match only at the very start, so this tests for a prefix; "SKIP"
    // further inside a report does not count.
    if (child.report.rfind("SKIP", 0) == 0) GTEST_SKIP() << child.report;
    EXPECT_EQ(child.report, "");

    // Gives the folder its full rights back, so that its files can be listed, changed and removed
    // from here on.
    fs::permissions(folder_, kRwx);
    const auto aside = asideFiles(folder_);
    if (c.expectSetAside) {
        ASSERT_EQ(aside.size(), 1u);
        // A renamed file keeps its mode, so the one set aside still has no rights at all and has
        // to get some before it can be read.
        fs::permissions(aside[0], kRw);
        EXPECT_TRUE(readBytes(aside[0]) == before) << "the unreadable file must be kept as it was";
        auto store = PrefsStore::open(file_);
        // The child's loop ended at 1000 + 20. The old file held 120, so this value can only come
        // from the fresh one.
        EXPECT_EQ(store->getInt("coins", 0), 1020);  // the fresh file took the child's writes
    } else {
        EXPECT_TRUE(aside.empty());
        if (c.fileExists) {
            EXPECT_TRUE(readBytes(file_) == before) << "a refused file must be left as it was";
        }
    }
}

// ReadOnlyFile and UnreadableFile have a writable folder, so the file's own mode is in the way. An
// unreadable file can still be renamed, because that needs rights on the folder and not on the
// file; its 120 coins cannot be read, so the store opens with 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsRefusedWritesTest,
    ::testing::Values(RefusalCase{"ReadOnlyFolderWithFile", true, kRw, kRx, true, false},
                      RefusalCase{"ReadOnlyFolderNoFileYet", false, kRw, kRx, false, false},
                      RefusalCase{"ReadOnlyFile", true, kR, kRwx, true, false},
                      RefusalCase{"UnreadableFile", true, fs::perms::none, kRwx, false, true}),
    prefs_test::CaseName());

TEST(PrefsRefusedWritesTest, FolderThatCannotExistGoesOnInMemory) {
    LogCapture capture;
    std::unique_ptr<PrefsStore> store;
    // The kernel lets nobody create folders under /proc, root included, so this case needs neither
    // a child process nor dropped rights.
    ASSERT_NO_THROW(store = PrefsStore::open("/proc/self/no-such-folder/prefs.sqlite"));
    EXPECT_FALSE(store->savesToFile());
    store->setInt("coins", 5);
    store->setInt("coins", 6);
    EXPECT_EQ(store->getInt("coins", 0), 6);
    EXPECT_EQ(errorLines(capture).size(), 1u);
}

// A full disk for the process that makes one: under a file-size limit of zero every write to a
// regular file fails (its signal ignored, the write returns an error), until the limit the
// process had is put back. For child processes only: the limit is the process's own.
class FullDisk {
public:
    FullDisk() {
        // The default action of SIGXFSZ ends the process. Ignored, it leaves the write to fail
        // with an error that SQLite can report.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &original_);
    }
    void fill() {
        rlimit none = original_;
        // Only the soft limit drops to zero. The hard limit stays as it was, so makeRoom can raise
        // the soft one again without special rights.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    void makeRoom() { setrlimit(RLIMIT_FSIZE, &original_); }

private:
    rlimit original_{};
};

// The disk stops taking writes in the middle of a run, then takes them again.
TEST(PrefsRefusedWritesTest, WritesThatFailMidRunAreSavedWhenTheDiskTakesThemAgain) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    const auto child = prefs_test::runInChild([&]() -> std::string {
        prefs_test::Checks checks;
        FullDisk disk;

        LogCapture capture;
        auto store = PrefsStore::open(file);
        store->setInt("coins", 10);
        checks.check(store->commitCount() == 1, "first write committed");

        disk.fill();
        // Twenty writes to one key and then one to another: what waits is counted by key, not by
        // write, hence two unsaved below.
        for (int i = 11; i <= 30; ++i) store->setInt("coins", i);
        store->setString("pilot", "ace");
        checks.check(store->getInt("coins", 0) == 30 && store->getString("pilot", "") == "ace",
                     "values must live on in memory");
        checks.check(store->commitCount() == 1, "nothing can have been committed");
        checks.check(store->unsavedCount() == 2, "two keys wait to be saved");
        checks.check(errorLines(capture).size() == 1, "one error line for the whole failure");

        disk.makeRoom();
        // Nothing retries by itself here; this write of a third key is what carries the two
        // waiting ones into the file.
        store->setInt("Highscore", 5);
        checks.check(store->unsavedCount() == 0, "the waiting keys are saved with the next write");
        checks.check(capture.containsSubstring("works again"), "the recovery is logged");
        checks.check(errorLines(capture).size() == 1, "no more error lines");
        store.reset();

        auto reopened = PrefsStore::open(file);
        checks.check(reopened->getInt("coins", 0) == 30, "coins saved after the recovery");
        checks.check(reopened->getString("pilot", "") == "ace", "pilot saved after the recovery");
        checks.check(reopened->getInt("Highscore", 0) == 5, "Highscore saved");
        return checks.report();
    });
    ASSERT_TRUE(child.exited);
    ASSERT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.report, "");
    EXPECT_EQ(prefs_test::integrityCheck(file), "ok");
}

TEST(PrefsRefusedWritesTest, UnsavedValuesGetALastTryWhenTheStoreCloses) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    const auto child = prefs_test::runInChild([&]() -> std::string {
        prefs_test::Checks checks;
        FullDisk disk;
        LogCapture capture;
        auto store = PrefsStore::open(file);
        store->setInt("coins", 1);
        disk.fill();
        store->setInt("coins", 2);
        checks.check(store->unsavedCount() == 1, "coins waits to be saved");
        // Room is made before the store closes, and no other write comes between, so only the
        // closing itself can have put the 2 in the file.
        disk.makeRoom();
        store.reset();
        checks.check(PrefsStore::open(file)->getInt("coins", 0) == 2, "closing saved the waiting value");
        return checks.report();
    });
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.report, "");
}

}  // namespace
